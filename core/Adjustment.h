// The ways a checked traverse can be adjusted, what each needs and what the
// least-squares adjustment reports besides the coordinates.
#pragma once

#include "core/TraverseModel.h"

#include <optional>
#include <string>
#include <vector>

namespace tess {

enum class TAdjustmentMethod {
    Compass,     // closure spread in proportion to the leg lengths
    Transit,     // closure spread in proportion to |latitude| and |departure|
    Crandall,    // azimuths held, only the distances corrected
    LeastSquares // every angle and distance adjusted at once, weighted
};

// The chosen method and the a-priori standard deviations the least-squares
// adjustment weights with (the other methods do not use them).
struct TAdjustmentSettings {
    TAdjustmentMethod Method = TAdjustmentMethod::Compass;
    double SigmaAngleSec = 5.0;    // of an observed angle, seconds; > 0
    double SigmaDistanceMm = 3.0;  // constant part of a distance's σ, millimetres; > 0
    double SigmaDistancePpm = 2.0; // part proportional to the distance, parts per million; >= 0

    // σ of a distance of distanceM metres, in metres.
    double SigmaDistanceM(double distanceM) const {
        return SigmaDistanceMm / 1000.0 + SigmaDistancePpm * 1e-6 * distanceM;
    }
    // The standard deviations are within the bounds below.
    bool SigmasValid() const { return SigmaFault().empty(); }
    // Empty when the standard deviations are within the bounds below; else a
    // sentence naming the value at fault and its bounds.
    std::string SigmaFault() const;
};

// Bounds of the standard deviations, wide enough for any real instrument
// (a precise theodolite's 0.5" to a compass's degree, a tape's millimetre to
// a pacing's metre) and narrow enough that the weights, their squares and the
// normal equations stay far from the double's limits: outside them least
// squares would refuse the traverse as one whose stations are not fixed.
inline constexpr double kMinSigmaAngleSec = 0.01;
inline constexpr double kMaxSigmaAngleSec = 3600.0;
inline constexpr double kMinSigmaDistanceMm = 0.01;
inline constexpr double kMaxSigmaDistanceMm = 1000.0;
inline constexpr double kMaxSigmaDistancePpm = 1000.0;

// The command-line and JSON name of a method: "compass", "transit",
// "crandall" or "least-squares".
const char *AdjustmentMethodName(TAdjustmentMethod method);
// The method of a name as AdjustmentMethodName gives it; none for any other text.
std::optional<TAdjustmentMethod> AdjustmentMethodFromName(const std::string &name);
// The method as a surveyor reads it: "Compass rule", "Transit rule",
// "Crandall method", "Least squares".
const char *AdjustmentMethodTitle(TAdjustmentMethod method);

// What the least-squares adjustment found for one item of the calculation
// list (same index). Fields that do not apply stay false/zero.
struct TAdjustedItem {
    // Station whose coordinates were adjusted: standard deviations and the
    // standard (39 %) error ellipse, a posteriori (scaled by the variance
    // factor) when the adjustment has redundancy, else a priori.
    bool HasPrecision = false;
    double SigmaNorthingM = 0.0;    // metres
    double SigmaEastingM = 0.0;     // metres
    double EllipseMajorM = 0.0;     // semi-major axis, metres
    double EllipseMinorM = 0.0;     // semi-minor axis, metres
    double EllipseAzimuthDeg = 0.0; // of the major axis, from north clockwise, [0, 180) degrees
    // Station whose observed angle took part: adjusted minus observed angle.
    bool HasAngleResidual = false;
    double AngleResidualSec = 0.0;          // seconds
    double AngleStandardisedResidual = 0.0; // residual / its a-priori σ (Baarda's w), no unit
    // Link whose distance took part: adjusted minus observed (reduced) distance.
    bool HasDistanceResidual = false;
    double DistanceResidualM = 0.0;            // metres
    double DistanceStandardisedResidual = 0.0; // no unit
};

// The method used and, for least squares, its statistics.
struct TAdjustmentResult {
    TAdjustmentMethod Method = TAdjustmentMethod::Compass;
    // Least squares only below this line.
    int ObservationCount = 0; // angles, distances and held control azimuths
    int UnknownCount = 0;     // two coordinates per adjusted station
    int DegreesOfFreedom = 0; // ObservationCount - UnknownCount
    int Iterations = 0;
    // s0² = vᵀPv / (n − u), no unit; 1 (the a-priori value) without redundancy.
    double VarianceFactor = 1.0;
    // The χ² test of (n − u)·s0² at 95 % (two-sided) can be made only with redundancy.
    bool GlobalTestPossible = false;
    bool GlobalTestPassed = false;
    double ChiSquareLower = 0.0; // acceptance interval of (n − u)·s0²
    double ChiSquareUpper = 0.0;
    // List index of the observation with the largest |standardised
    // residual| (a station for an angle, a link for a distance); -1: none.
    int LargestResidualIndex = -1;
    // One entry per item of the calculation list; empty unless least squares.
    std::vector<TAdjustedItem> Items;

    bool IsLeastSquares() const { return Method == TAdjustmentMethod::LeastSquares; }
};

// A linear misclosure below this, in metres, is what the rounding of the
// sums leaves: the traverse closes exactly (no closing ratio, "exact"), and
// legs that cannot take up a closure are not refused for one this small.
// Every method and every output decides "no closure" by this one limit.
inline constexpr double kNoClosureM = 1e-9;

// |metres| is below kNoClosureM (a figure that is not a number is not).
bool IsNoClosure(double metres);

// A traverse's closure as the rules spread it: known minus computed, metres,
// over the measured legs between the stations FirstIndex and ClosedIndex.
struct TClosure {
    int FirstIndex = 0;
    int ClosedIndex = 0;
    double ErrorNorth = 0.0;
    double ErrorEast = 0.0;
    double Misclosure = 0.0;    // the linear misclosure, √(eN² + eE²)
    double TotalDistance = 0.0; // of the legs, as reduced (grid distances on UTM)
};

// The closure rules. Each fills CorrLatitude and CorrDeparture of the legs so
// that they take up the whole closure, however small; false, with failure
// set, when the legs cannot take up a closure that is not IsNoClosure.
using TClosureRule = bool (*)(TCalcList &list, const TClosure &closure, std::string &failure);
// In proportion to the leg lengths; refused when the legs have no length.
bool SpreadByCompassRule(TCalcList &list, const TClosure &closure, std::string &failure);
// cLat = eN·|Lat|/Σ|Lat|, cDep = eE·|Dep|/Σ|Dep|; refused when no leg has a
// latitude (departure) for a Northing (Easting) error, judged against the
// legs' length so that rounding left by an axis does not count as one.
bool SpreadByTransitRule(TCalcList &list, const TClosure &closure, std::string &failure);
// The azimuths held, only the distances corrected; refused when the legs run
// so nearly in one direction that a distance would change by several times
// the misclosure (or they are all parallel).
bool SpreadByCrandallMethod(TCalcList &list, const TClosure &closure, std::string &failure);

// The two-sided 95 % acceptance interval of a χ² variable with
// degreesOfFreedom (> 0) degrees of freedom.
std::pair<double, double> ChiSquareInterval95(int degreesOfFreedom);

} // namespace tess
