#include "core/Adjustment.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <array>
#include <cmath>

namespace tess {

namespace {

struct TMethodNames {
    TAdjustmentMethod method;
    const char *name;
    const char *title;
};

constexpr std::array<TMethodNames, 4> kMethods = {{
    {TAdjustmentMethod::Compass, "compass", "Compass rule"},
    {TAdjustmentMethod::Transit, "transit", "Transit rule"},
    {TAdjustmentMethod::Crandall, "crandall", "Crandall method"},
    {TAdjustmentMethod::LeastSquares, "least-squares", "Least squares"},
}};

// A closure below this, in metres, needs no spreading.
constexpr double kNoClosureM = 1e-12;

} // namespace

bool TAdjustmentSettings::SigmasValid() const {
    return std::isfinite(SigmaAngleSec) && SigmaAngleSec > 0.0 && std::isfinite(SigmaDistanceMm) &&
           SigmaDistanceMm > 0.0 && std::isfinite(SigmaDistancePpm) && SigmaDistancePpm >= 0.0;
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

bool DistributeClosure(TAdjustmentMethod method, TCalcList &list, int firstIndex, int closedIndex,
                       double errorNorth, double errorEast, std::string &failure) {
    std::vector<TCalcLink *> legs;
    for (int i = firstIndex + 1; i < closedIndex; i += 2)
        legs.push_back(list.LinkAt(i));
    if (method == TAdjustmentMethod::Transit) {
        // cLat = eN·|Lat|/Σ|Lat|, cDep = eE·|Dep|/Σ|Dep| (e: known minus computed).
        double sumLat = 0.0, sumDep = 0.0;
        for (const TCalcLink *leg : legs) {
            sumLat += std::abs(leg->Latitude);
            sumDep += std::abs(leg->Departure);
        }
        if ((sumLat == 0.0 && std::abs(errorNorth) > kNoClosureM) ||
            (sumDep == 0.0 && std::abs(errorEast) > kNoClosureM)) {
            failure = "the transit rule cannot spread the misclosure: no leg has a " +
                      std::string(sumLat == 0.0 ? "latitude" : "departure") + " to take it up.";
            return false;
        }
        for (TCalcLink *leg : legs) {
            leg->CorrLatitude = sumLat == 0.0 ? 0.0 : std::abs(leg->Latitude) / sumLat * errorNorth;
            leg->CorrDeparture = sumDep == 0.0 ? 0.0 : std::abs(leg->Departure) / sumDep * errorEast;
        }
        return true;
    }
    // Crandall: the azimuths are held and each distance L gets a correction
    // v minimising Σ v²/L under Σ v·cos α = eN and Σ v·sin α = eE, whence
    // v = L·(k1·cos α + k2·sin α) with the 2 × 2 system below for k1, k2.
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
    const bool closes = std::hypot(errorNorth, errorEast) <= kNoClosureM;
    if (!(std::abs(det) > 1e-12 * (cc + ss) * (cc + ss)) && !closes) {
        failure = "the Crandall method cannot spread the misclosure: the legs are all parallel.";
        return false;
    }
    const double k1 = closes ? 0.0 : (errorNorth * ss - errorEast * cs) / det;
    const double k2 = closes ? 0.0 : (errorEast * cc - errorNorth * cs) / det;
    for (TCalcLink *leg : legs) {
        const double l = leg->ReducedDist;
        if (l == 0.0)
            continue;
        const double c = leg->Latitude / l, s = leg->Departure / l;
        const double v = l * (k1 * c + k2 * s);
        leg->CorrLatitude = v * c;
        leg->CorrDeparture = v * s;
    }
    return true;
}

std::pair<double, double> ChiSquareInterval95(int degreesOfFreedom) {
    const boost::math::chi_squared chi(static_cast<double>(degreesOfFreedom));
    return {boost::math::quantile(chi, 0.025), boost::math::quantile(chi, 0.975)};
}

} // namespace tess
