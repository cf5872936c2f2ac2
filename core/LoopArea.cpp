#include "core/LoopArea.h"

#include <cmath>

namespace tess {

namespace {

// A station that comes back within this distance, in metres, is the same.
constexpr double kSamePointM = 0.001;

bool SamePoint(const TCalcStation &a, const TCalcStation &b) {
    return a.Name == b.Name && !a.Name.empty() &&
           std::hypot(a.Northing - b.Northing, a.Easting - b.Easting) <= kSamePointM;
}

} // namespace

TThaiArea SplitThaiArea(double squareMetres) {
    TThaiArea thai;
    const double rai = std::floor(squareMetres / kSquareMetresPerRai);
    double rest = squareMetres - rai * kSquareMetresPerRai;
    const double ngan = std::floor(rest / kSquareMetresPerNgan);
    rest -= ngan * kSquareMetresPerNgan;
    thai.Rai = static_cast<long long>(rai);
    thai.Ngan = static_cast<int>(ngan);
    thai.SquareWa = rest / kSquareMetresPerSquareWa;
    return thai;
}

std::string ThaiAreaText(double squareMetres) {
    // Whole tenths of a square wa first, so the split never shows 100.0.
    const long long tenths = std::llround(squareMetres / kSquareMetresPerSquareWa * 10.0);
    const long long tenthsPerNgan = 1000; // 100 square wa
    const long long tenthsPerRai = 4 * tenthsPerNgan;
    const long long rai = tenths / tenthsPerRai;
    const long long ngan = tenths % tenthsPerRai / tenthsPerNgan;
    const long long wa = tenths % tenthsPerNgan;
    return std::to_string(rai) + "-" + std::to_string(ngan) + "-" + std::to_string(wa / 10) + "." +
           std::to_string(wa % 10);
}

std::optional<TLoopArea> ComputeLoopArea(const TCalcList &list, bool isOpenTraverse, bool isUTM) {
    const int count = list.Count();
    if (isOpenTraverse || count < 7)
        return std::nullopt;
    // A loop closes on its first station: the closing station (the last one
    // occupied) is the first station of the table, or the first one occupied
    // after a backsight. A traverse that ends on another point and only
    // sights a station it started from encloses no parcel of its own.
    const std::pair<int, int> ends[] = {{0, count - 3}, {2, count - 3}};
    for (const auto &[first, last] : ends) {
        if (last - first < 6)
            continue;
        const TCalcStation *a = list.StationAt(first);
        const TCalcStation *b = list.StationAt(last);
        if (a == nullptr || b == nullptr || !a->HasCoor || !b->HasCoor || !SamePoint(*a, *b))
            continue;
        TLoopArea area;
        bool complete = true;
        for (int i = first; i < last && complete; i += 2) {
            const TCalcStation *s = list.StationAt(i);
            complete = s != nullptr && s->HasCoor;
            area.StationIndexes.push_back(i);
        }
        if (!complete)
            continue;
        // Coordinates from the first station: grid coordinates in the
        // millions would cost the products their last digits.
        const double n0 = a->Northing;
        const double e0 = a->Easting;
        double twice = 0.0;
        const std::size_t n = area.StationIndexes.size();
        for (std::size_t k = 0; k < n; ++k) {
            const TCalcStation *p = list.StationAt(area.StationIndexes[k]);
            const TCalcStation *q = list.StationAt(area.StationIndexes[(k + 1) % n]);
            twice += (p->Easting - e0) * (q->Northing - n0) - (q->Easting - e0) * (p->Northing - n0);
        }
        area.SquareMetres = std::fabs(twice) / 2.0;
        area.Hectares = area.SquareMetres / 10000.0;
        area.Thai = SplitThaiArea(area.SquareMetres);
        area.IsGridArea = isUTM;
        return area;
    }
    return std::nullopt;
}

} // namespace tess
