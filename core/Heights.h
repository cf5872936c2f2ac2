// Heights through a traverse: the stations' elevations carried along the
// legs' observed height differences, the vertical misclosure of each section
// between two fixed elevations spread over its legs (or a one-dimensional
// least-squares adjustment of the heights), and each section's check against
// the vertical closure standard K·√L. The plane computation is not touched.
#pragma once

#include "core/Adjustment.h"
#include "core/TraverseModel.h"

#include <functional>
#include <string>
#include <vector>

namespace tess {

// The a-priori standard deviation of a height difference and the vertical
// closure standard.
struct THeightSettings {
    double SigmaHeightMm = 5.0;   // constant part of a height difference's σ, millimetres; > 0
    double SigmaHeightPpm = 10.0; // part proportional to the leg's length, parts per million; >= 0
    // Millimetres: a section of L kilometres may miss by K·√L.
    double StandardK = 12.0;

    // σ of the height difference of a leg lengthM metres long, in metres.
    double SigmaHeightM(double lengthM) const {
        return SigmaHeightMm / 1000.0 + SigmaHeightPpm * 1e-6 * lengthM;
    }
    // Empty when the figures are within the bounds below; else a sentence
    // naming the value at fault and its bounds.
    std::string SettingsFault() const;

    bool operator==(const THeightSettings &) const = default;
};

// Bounds of the settings: from a precise level's tenth of a millimetre to
// the metre of a barometer; K from a first-order levelling's 0.5 mm to a
// trigonometric heighting's metre per √km.
inline constexpr double kMinSigmaHeightMm = 0.01;
inline constexpr double kMaxSigmaHeightMm = 1000.0;
inline constexpr double kMaxSigmaHeightPpm = 1000.0;
inline constexpr double kMinHeightStandardK = 0.01;
inline constexpr double kMaxHeightStandardK = 1000.0;

// The heights of one item of the calculation list (same index); fields that
// do not apply stay false/zero.
struct THeightItem {
    // Station: its elevation (fixed, or carried from a fixed one), metres.
    bool HasElevation = false;
    bool IsFixed = false;
    double ElevationM = 0.0;
    // Station adjusted by least squares: σ of its elevation, a posteriori
    // (scaled by the heights' variance factor) when the adjustment has
    // redundancy, else a priori; metres.
    bool HasSigmaElevation = false;
    double SigmaElevationM = 0.0;
    // Link: the observed height difference and, where it carried an
    // elevation, the corrected one (observed plus its share of the
    // misclosure, or plus its least-squares residual), metres.
    bool HasHeightDifference = false;
    double HeightDifferenceM = 0.0;
    bool HasCorrHeightDifference = false;
    double CorrHeightDifferenceM = 0.0;
    // Link adjusted by least squares: adjusted minus observed height
    // difference, metres.
    bool HasHeightResidual = false;
    double HeightResidualM = 0.0;
};

// A section between two fixed elevations and its check.
struct TVerticalSection {
    int FirstIndex = 0; // list indexes of the section's two fixed stations
    int LastIndex = 0;
    double LengthM = 0.0;     // Σ of its legs' horizontal distances
    double MisclosureM = 0.0; // fixed end − fixed start − Σ observed height differences
    double AllowanceM = 0.0;  // K·√L (L in kilometres, the result in millimetres), in metres
    bool Passed = false;      // |MisclosureM| <= AllowanceM
};

// The statistics of the least-squares adjustment of the heights.
struct THeightAdjustment {
    bool Made = false;
    int ObservationCount = 0; // height differences between elevated stations
    int UnknownCount = 0;     // elevations that are not fixed
    int DegreesOfFreedom = 0; // one a section
    // s0² = vᵀPv / (n − u), no unit; 1 (the a-priori value) without redundancy.
    double VarianceFactor = 1.0;
    // The χ² test of vᵀPv at 95 % (two-sided), possible only with redundancy.
    bool GlobalTestPossible = false;
    bool GlobalTestPassed = false;
    double ChiSquareLower = 0.0;
    double ChiSquareUpper = 0.0;
};

// The heights of a computed traverse.
struct THeightResult {
    // The input carries a fixed elevation or a height difference; without
    // one everything below stays empty and no view shows heights.
    bool HasHeights = false;
    // One entry per item of the calculation list; empty without heights.
    std::vector<THeightItem> Items;
    // The sections between consecutive fixed elevations, in order.
    std::vector<TVerticalSection> Sections;
    // Least squares only.
    THeightAdjustment Adjustment;
    // The list index of the station or leg at fault when the heights were
    // refused; -1 otherwise.
    int FaultIndex = -1;
};

// Whether any station of list has a fixed elevation or any link a height
// difference.
bool HasHeights(const TCalcList &list);

// Computes the heights of list (stations at even indexes, links at odd
// ones). Legs count with their horizontal distance (HozDist). Between two
// fixed elevations every leg needs a height difference; outside them the
// elevations are carried from the nearest fixed one as far as the height
// differences reach. method: least squares adjusts the heights weighted by
// settings, every other method spreads a section's misclosure in proportion
// to the legs' lengths. message receives the log lines. False when refused
// (a figure that is not finite, a leg without a height difference inside a
// section, a misclosure over legs of no length, settings out of bounds): the
// last message says why and result.FaultIndex names the item when one is at
// fault. A list without heights gives true and no message.
bool ComputeHeights(const TCalcList &list, const THeightSettings &settings, TAdjustmentMethod method,
                    THeightResult &result, const std::function<void(const std::string &)> &message);

} // namespace tess
