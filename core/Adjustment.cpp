#include "core/Adjustment.h"

#include "core/AngleText.h"
#include "core/Translation.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tess {

namespace {

// Shortest text that reads back as the same double.
std::string ShortestText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : FormatFixed(value, 6);
}

struct TMethodNames {
    TAdjustmentMethod method;
    const char *name;
    const char *title;
};

constexpr std::array<TMethodNames, 4> kMethods = {{
    {TAdjustmentMethod::Compass, "compass", TESS_TRANSLATE_NOOP("tess::Adjustment", "Compass rule")},
    {TAdjustmentMethod::Transit, "transit", TESS_TRANSLATE_NOOP("tess::Adjustment", "Transit rule")},
    {TAdjustmentMethod::Crandall, "crandall", TESS_TRANSLATE_NOOP("tess::Adjustment", "Crandall method")},
    {TAdjustmentMethod::LeastSquares, "least-squares", TESS_TRANSLATE_NOOP("tess::Adjustment", "Least squares")},
}};

// Legs count as all parallel when the determinant of the Crandall normal
// equations is below this share of the square of their trace: the equations
// are then not solved at all (their inverse would be nothing but rounding).
constexpr double kParallelShare = 1e-12;

// The Crandall method refuses a closure when a distance would have to change
// by more than this many times the linear misclosure. Legs that run nearly in
// one direction fix the misclosure's component along them only: the component
// across them is taken up by large corrections of opposite signs that cancel
// (±390 m on 200 m legs for a 50 mm misclosure on a straight line whose
// control is rounded to the millimetre; 0.38 m for 35 mm on legs within ±2° of
// one another), although the determinant is far from zero. The measure is
// relative, the same at any scale and orientation. Where the legs span the
// plane no correction exceeds the misclosure by much: at most 1 for two legs
// at right angles or a short leg across a straight line, 1/(2·sin(θ/2)) for
// two legs θ apart (1.93 for a bend of 30°), about 1/sin φ for a short leg
// crossing the others at φ. Three takes a misclosure across legs that keep
// within some 19° of one direction; the traverses of the examples and the
// tests stay below 0.6, legs within ±2° of one direction reach 7 to 11.
constexpr double kCrandallMaxAmplification = 3.0;

// A component is absent for the transit rule when the legs' Σ|latitude| (or
// Σ|departure|) is below this share of their length, the same due north and
// due east. cos 90° is not exactly 0 (6e-17) and each station's azimuth adds
// rounding of some 1e-15; a leg a hundredth of a second off the axis over
// a fiftieth of the length still gives 1e-9.
constexpr double kNoComponentShare = 1e-10;

// The measured legs a closure is spread over.
std::vector<TCalcLink *> Legs(TCalcList &list, const TClosure &closure) {
    std::vector<TCalcLink *> legs;
    for (int i = closure.FirstIndex + 1; i < closure.ClosedIndex; i += 2)
        legs.push_back(list.LinkAt(i));
    return legs;
}

} // namespace

std::string TAdjustmentSettings::SigmaFault() const {
    // Written so that NaN fails every test.
    auto outside = [](double value, double low, double high) { return !(value >= low && value <= high); };
    if (outside(SigmaAngleSec, kMinSigmaAngleSec, kMaxSigmaAngleSec))
        return "the angle's standard deviation " + ShortestText(SigmaAngleSec) + "\" is outside " +
               ShortestText(kMinSigmaAngleSec) + "\" to " + ShortestText(kMaxSigmaAngleSec) + "\"";
    if (outside(SigmaDistanceMm, kMinSigmaDistanceMm, kMaxSigmaDistanceMm))
        return "the distance's standard deviation " + ShortestText(SigmaDistanceMm) + " mm is outside " +
               ShortestText(kMinSigmaDistanceMm) + " mm to " + ShortestText(kMaxSigmaDistanceMm) + " mm";
    if (outside(SigmaDistancePpm, 0.0, kMaxSigmaDistancePpm))
        return "the distance's standard deviation " + ShortestText(SigmaDistancePpm) +
               " ppm is outside 0 to " + ShortestText(kMaxSigmaDistancePpm) + " ppm";
    return {};
}

const char *AdjustmentMethodName(TAdjustmentMethod method) {
    for (const TMethodNames &m : kMethods) {
        if (m.method == method)
            return m.name;
    }
    return kMethods[0].name;
}

std::optional<TAdjustmentMethod> AdjustmentMethodFromName(const std::string &name) {
    for (const TMethodNames &m : kMethods) {
        if (name == m.name)
            return m.method;
    }
    return std::nullopt;
}

const char *AdjustmentMethodTitle(TAdjustmentMethod method) {
    for (const TMethodNames &m : kMethods) {
        if (m.method == method)
            return m.title;
    }
    return kMethods[0].title;
}

bool IsNoClosure(double metres) {
    return std::abs(metres) < kNoClosureM;
}

bool SpreadByCompassRule(TCalcList &list, const TClosure &closure, std::string &failure) {
    const double total = closure.TotalDistance;
    if (total == 0.0) {
        if (IsNoClosure(closure.Misclosure))
            return true;
        failure = "Total distance of the legs is 0 m: a misclosure of " + FormatFixed(closure.Misclosure, 3) +
                  " m cannot be distributed.";
        return false;
    }
    // The same legs whose lengths make up the total.
    for (TCalcLink *leg : Legs(list, closure)) {
        leg->CorrLatitude = leg->ReducedDist / total * closure.ErrorNorth;
        leg->CorrDeparture = leg->ReducedDist / total * closure.ErrorEast;
    }
    return true;
}

bool SpreadByTransitRule(TCalcList &list, const TClosure &closure, std::string &failure) {
    const std::vector<TCalcLink *> legs = Legs(list, closure);
    double sumLat = 0.0, sumDep = 0.0;
    for (const TCalcLink *leg : legs) {
        sumLat += std::abs(leg->Latitude);
        sumDep += std::abs(leg->Departure);
    }
    const double least = kNoComponentShare * closure.TotalDistance;
    const bool noLat = !(sumLat > least), noDep = !(sumDep > least);
    // The message names the component that is left without legs to take it.
    const bool northStuck = noLat && !IsNoClosure(closure.ErrorNorth);
    if (northStuck || (noDep && !IsNoClosure(closure.ErrorEast))) {
        failure = "the transit rule cannot spread the misclosure: no leg has a " +
                  std::string(northStuck ? "latitude" : "departure") + " to take it up.";
        return false;
    }
    for (TCalcLink *leg : legs) {
        leg->CorrLatitude = noLat ? 0.0 : std::abs(leg->Latitude) / sumLat * closure.ErrorNorth;
        leg->CorrDeparture = noDep ? 0.0 : std::abs(leg->Departure) / sumDep * closure.ErrorEast;
    }
    return true;
}

bool SpreadByCrandallMethod(TCalcList &list, const TClosure &closure, std::string &failure) {
    // Each distance L gets a correction v minimising Σ v²/L under
    // Σ v·cos α = eN and Σ v·sin α = eE, whence v = L·(k1·cos α + k2·sin α)
    // with the 2 × 2 system below for k1, k2.
    const std::vector<TCalcLink *> legs = Legs(list, closure);
    double cc = 0.0, cs = 0.0, ss = 0.0;
    for (const TCalcLink *leg : legs) {
        const double l = leg->ReducedDist;
        if (l == 0.0)
            continue;
        // cos α and sin α straight from the leg's latitude and departure.
        const double c = leg->Latitude / l, s = leg->Departure / l;
        cc += l * c * c;
        cs += l * c * s;
        ss += l * s * s;
    }
    const double det = cc * ss - cs * cs;
    const bool parallel = !(std::abs(det) > kParallelShare * (cc + ss) * (cc + ss));
    const double eN = closure.ErrorNorth, eE = closure.ErrorEast;
    const double k1 = parallel ? 0.0 : (eN * ss - eE * cs) / det;
    const double k2 = parallel ? 0.0 : (eE * cc - eN * cs) / det;
    std::vector<double> corrections(legs.size(), 0.0);
    double largest = 0.0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const double l = legs[i]->ReducedDist;
        if (l == 0.0)
            continue;
        const double c = legs[i]->Latitude / l, s = legs[i]->Departure / l;
        corrections[i] = l * (k1 * c + k2 * s);
        largest = std::max(largest, std::abs(corrections[i]));
    }
    // Not a number counts as too large.
    const bool unfixed = parallel || !(largest <= kCrandallMaxAmplification * closure.Misclosure);
    if (unfixed) {
        if (!IsNoClosure(closure.Misclosure)) {
            failure = "the Crandall method cannot spread the misclosure: the legs run too nearly in one "
                      "direction to fix the misclosure's direction; use the compass rule.";
            return false;
        }
        // Nothing to take up, and corrections that would be rounding blown up.
        std::fill(corrections.begin(), corrections.end(), 0.0);
    }
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const double l = legs[i]->ReducedDist;
        if (l == 0.0)
            continue;
        const double c = legs[i]->Latitude / l, s = legs[i]->Departure / l;
        legs[i]->CorrLatitude = corrections[i] * c;
        legs[i]->CorrDeparture = corrections[i] * s;
    }
    return true;
}

std::pair<double, double> ChiSquareInterval95(int degreesOfFreedom) {
    const boost::math::chi_squared chi(static_cast<double>(degreesOfFreedom));
    return {boost::math::quantile(chi, 0.025), boost::math::quantile(chi, 0.975)};
}

} // namespace tess
