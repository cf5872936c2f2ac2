// The rigorous least-squares adjustment of a horizontal network and its
// statistics: variance factor and global test, residuals with their
// standard deviations, Baarda's w-test, redundancy numbers, minimal
// detectable biases, error ellipses of points and of observed pairs.
//
// Sources: Baarda, "A testing procedure for use in geodetic networks" (1968)
// for w, the MDB and δ0 = 4.13 (α0 = 0.001, β = 0.80); Caspary, "Concepts of
// network and deformation analysis" (1987) for inner constraints and
// S-transformations; Takahashi, Fagan & Chen (1973) for the selected inverse.
#pragma once

#include "core/network/NetworkModel.h"

#include <string>
#include <vector>

namespace tess::network {

struct TNetworkSettings {
    // Free network: no point held, the datum the minimal inner constraints on
    // the approximate coordinates of all points.
    bool Free = false;
    // Probability of the confidence ellipses, in (0, 1).
    double Confidence = 0.95;
    // Relative precision test of the observed pairs (ALTA/NSPS): a pair
    // passes when the semi-major axis of its relative ellipse at 95 % is
    // within RelativeMm + RelativePpm·distance. Off unless TestRelative.
    bool TestRelative = false;
    double RelativeMm = 20.0;
    double RelativePpm = 50.0;
    int MaxIterations = 20;
    // False: no relative ellipses and no external reliability (what a
    // single traverse's adjustment does not show).
    bool FullStatistics = true;
};

// A point after the adjustment. Precisions are a posteriori (scaled by the
// variance factor) when the network has redundancy, else a priori; zero for
// a fixed point.
struct TAdjustedPoint {
    double Northing = 0.0, Easting = 0.0; // metres
    double SigmaNorthingM = 0.0, SigmaEastingM = 0.0;
    double CovarianceNE = 0.0;            // m²
    double EllipseMajorM = 0.0, EllipseMinorM = 0.0; // standard (39 %) ellipse
    double EllipseAzimuthDeg = 0.0;       // major axis, from north clockwise, [0, 180)
    double ConfidenceMajorM = 0.0, ConfidenceMinorM = 0.0;
    // The heights part: an elevation where the point is in it, metres, with
    // its σ (a posteriori when the heights have redundancy; 0 when fixed).
    bool HasHeight = false;
    double HeightM = 0.0;
    double SigmaHeightM = 0.0;
};

// An observation after the adjustment; angles in radians, lengths in metres.
struct TAdjustedObservation {
    double Adjusted = 0.0;
    double Residual = 0.0;      // adjusted − observed
    double SigmaResidual = 0.0; // σ·√r, the a-priori σ of the residual
    double Standardised = 0.0;  // w = v / σ_v; 0 when r ≈ 0 (not checked)
    double Redundancy = 0.0;    // r = 1 − p·(A Q Aᵀ)_ii, in [0, 1]
    double MinimalBias = 0.0;   // MDB = δ0·σ/√r; 0 when r ≈ 0
    // Largest shift of a coordinate of the observation's own points that a
    // bias of MDB would cause, metres (external reliability); 0 when r ≈ 0.
    double ExternalReliabilityM = 0.0;
    bool Outlier = false; // the suspected outlier of data snooping
};

// The relative ellipse (standard, and at 95 % for the test) between two
// points joined by an observation.
struct TRelativeEllipse {
    int From = -1, To = -1;
    double MajorM = 0.0, MinorM = 0.0, AzimuthDeg = 0.0;
    double DistanceM = 0.0;
    double AllowedM = 0.0; // the test's allowance; 0 when not tested
    bool Tested = false;
    bool Passed = true;
};

// The heights part's own figures: its observations (height differences),
// unknowns (elevations not fixed), degrees of freedom, variance factor and
// global test, apart from the plane part's.
struct THeightsSummary {
    bool Made = false; // the network has height differences
    int ObservationCount = 0, UnknownCount = 0, DegreesOfFreedom = 0;
    double VarianceFactor = 1.0;
    bool GlobalTestPossible = false, GlobalTestPassed = false;
    double ChiSquareLower = 0.0, ChiSquareUpper = 0.0;
};

struct TNetworkResult {
    bool Success = false;
    std::string Failure; // one sentence naming what is wrong
    std::vector<TAdjustedPoint> Points;             // one per point of the network
    std::vector<TAdjustedObservation> Observations; // one per observation
    std::vector<TRelativeEllipse> RelativeEllipses;
    // The counts, variance factor and global test are the plane part's; the
    // heights part's are in Heights.
    int ObservationCount = 0; // observations and weighted coordinates
    int UnknownCount = 0;     // coordinates and orientations
    int DegreesOfFreedom = 0;
    int Iterations = 0;
    bool FreeDatum = false;
    double VarianceFactor = 1.0; // s0² = vᵀPv / f; 1 without redundancy
    bool GlobalTestPossible = false;
    bool GlobalTestPassed = false;
    double ChiSquareLower = 0.0, ChiSquareUpper = 0.0;
    double ConfidenceFactor = 0.0; // √χ²₂(P)
    THeightsSummary Heights;
    // Index of the observation with the largest |w| above 3.29, plane and
    // heights alike; -1: none.
    int SuspectedOutlier = -1;
    // Index of the checked observation with the largest |w|, whatever its
    // size; -1 when none is checked.
    int LargestStandardised = -1;
};

// The critical value of |w| for data snooping (α0 = 0.001, two-sided) and
// the non-centrality of the MDB (α0 = 0.001, β = 0.80).
inline constexpr double kSnoopingLimit = 3.29;
inline constexpr double kBaardaDelta0 = 4.13;

// Adjusts the network: the plane part (directions, angles, distances,
// azimuths) and the heights part (height differences, held on the fixed
// elevations) each by its own least squares, as their normal equations
// share no unknown. Approximate coordinates of free points without them
// come from the observations (polar legs, then intersections and
// resections). On failure the result holds only Failure: points the
// observations do not fix, unconnected parts, an observation to a point that
// does not exist, a σ that is not positive, no convergence, a height
// difference in a part of the heights without a fixed elevation.
TNetworkResult Adjust(const TNetwork &network, const TNetworkSettings &settings);

} // namespace tess::network
