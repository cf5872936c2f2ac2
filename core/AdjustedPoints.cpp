#include "core/AdjustedPoints.h"

#include "core/Translation.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace tess {

namespace {

// A station's name and coordinates: the same point wherever it is sighted.
struct TPointKey {
    const std::string *Name;
    double NorthingM, EastingM;
    bool operator==(const TPointKey &o) const {
        return *Name == *o.Name && NorthingM == o.NorthingM && EastingM == o.EastingM;
    }
};

struct TPointKeyHash {
    std::size_t operator()(const TPointKey &k) const {
        // -0 and 0 are equal coordinates, so they hash alike.
        const auto coordinate = [](double v) { return std::hash<double>{}(v == 0.0 ? 0.0 : v); };
        return std::hash<std::string>{}(*k.Name) ^ (coordinate(k.NorthingM) * 31) ^
               (coordinate(k.EastingM) * 961);
    }
};

} // namespace

TAdjustedPoints CollectAdjustedPoints(const TComputationResult &result) {
    TAdjustedPoints points;
    points.IsUtmGrid = result.Settings.UTMProjection.UseUTM;
    if (!result.Success || !result.CalcList)
        return points;
    const TCalcList &list = *result.CalcList;
    points.HasHeights = result.Heights.HasHeights;
    auto elevation = [&result](int index) -> const THeightItem * {
        const std::vector<THeightItem> &items = result.Heights.Items;
        const std::size_t i = static_cast<std::size_t>(index);
        return i < items.size() && items[i].HasElevation ? &items[i] : nullptr;
    };
    // The point index of every station item, for the path.
    std::vector<int> pointOf(static_cast<std::size_t>(list.Count()), -1);
    // Looked up by hash: a station seen again (a loop's closing station, an
    // end control) is found without comparing it with every point before it.
    std::unordered_map<TPointKey, int, TPointKeyHash> known;
    for (int i = 0; i < list.Count(); ++i) {
        const TCalcStation *s = list.StationAt(i);
        if (s == nullptr || !s->HasCoor)
            continue;
        int found = -1;
        if (const auto it = known.find({&s->Name, s->Northing, s->Easting}); it != known.end())
            found = it->second;
        if (found < 0) {
            TAdjustedPoint p;
            p.Name = s->Name;
            p.NorthingM = s->Northing;
            p.EastingM = s->Easting;
            p.Fixed = s->HasFixedCoor && s->Northing == s->FixedNorthing && s->Easting == s->FixedEasting;
            points.Points.push_back(p);
            found = static_cast<int>(points.Points.size()) - 1;
            known.emplace(TPointKey{&s->Name, s->Northing, s->Easting}, found);
        }
        // A point met again (a loop's closing station) keeps the elevation
        // it was first given; it takes one only if it had none.
        TAdjustedPoint &p = points.Points[static_cast<std::size_t>(found)];
        if (const THeightItem *h = elevation(i); h != nullptr && !p.HasElevation) {
            p.HasElevation = true;
            p.ElevationM = h->ElevationM;
        }
        pointOf[static_cast<std::size_t>(i)] = found;
    }
    // Stations sit at even indexes, links between them. The line is the
    // figure the plot draws: every link once, so a loop's second sight of
    // its first side does not run over it again.
    std::unordered_set<std::uint64_t> drawnLinks;
    const auto link = [](int a, int b) {
        return (std::uint64_t(std::uint32_t(std::min(a, b))) << 32) | std::uint32_t(std::max(a, b));
    };
    auto drawn = [&](int a, int b) { return drawnLinks.count(link(a, b)) > 0; };
    for (int i = 1; i + 1 < list.Count(); i += 2) {
        const int from = pointOf[static_cast<std::size_t>(i - 1)];
        const int to = pointOf[static_cast<std::size_t>(i + 1)];
        if (list.LinkAt(i) == nullptr || from < 0 || to < 0 || from == to || drawn(from, to))
            continue;
        if (points.Path.empty())
            points.Path.push_back(from);
        else if (points.Path.back() != from)
            continue;
        points.Path.push_back(to);
        drawnLinks.insert(link(from, to));
    }
    return points;
}

void NoteZone(TAdjustedPoints &points, const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift) {
    // The converter names the shift from PROJ's own record of it. The file
    // names a conversion only once PROJ has made it for every station: a
    // damaged database or a missing grid stops the write instead.
    const TGeographicConverter converter(datum, zone, shift);
    for (const TAdjustedPoint &p : points.Points)
        converter.Convert(p.NorthingM, p.EastingM);
    points.Frame = converter.Frame();
    points.Zone = zone;
    points.IsUtmGrid = true;
}

void PlaceOnEarth(TAdjustedPoints &points, const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift) {
    const TGeographicConverter converter(datum, zone, shift);
    for (TAdjustedPoint &p : points.Points)
        p.Geographic = converter.Convert(p.NorthingM, p.EastingM);
    points.DatumShiftWarning = converter.ShiftDisagreement(GridPositions(points));
    points.Frame = converter.Frame();
    points.Zone = zone;
    points.IsUtmGrid = true;
    points.HasGeographic = true;
}

std::vector<TGridPosition> GridPositions(const TAdjustedPoints &points) {
    std::vector<TGridPosition> positions;
    for (const TAdjustedPoint &p : points.Points)
        positions.push_back({p.NorthingM, p.EastingM});
    return positions;
}

std::string PlaneGridGeographicText() {
    return TESS_TRANSLATE_NOOP(
        "tess::AdjustedPoints",
        "The traverse is computed on a plane grid, so its coordinates have no place on the "
        "Earth: compute it on the UTM grid, or give the UTM zone its coordinates belong to");
}

} // namespace tess
