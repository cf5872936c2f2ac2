// A rigorous least-squares adjustment of a traverse: every observed angle and
// distance at once, weighted by a-priori standard deviations, with the fixed
// stations held and each control azimuth held as a fixed direction.
#pragma once

#include "core/Adjustment.h"
#include "core/TraverseModel.h"

#include <string>

namespace tess {

// Adjusts the stations of list between firstIndex and closedIndex (the
// stations with fixed coordinates stay where they are) by a parametric
// Gauss–Newton adjustment, starting from the coordinates the list holds.
// Angles are the observed HozAngle, distances the ReducedDist of each
// measured leg; a link whose azimuth is a control azimuth and whose two
// stations have coordinates is held in that direction. A station without
// coordinates only gives the direction of its control azimuth.
//
// On success the list holds the adjusted coordinates, angles (CorrAngle =
// residual), azimuths, latitudes and departures with the corrections that
// reach the adjusted coordinates, and result the statistics. False, with
// failure set, when the stations are not determined by the observations or
// the iteration does not converge; the list is then of no use.
bool AdjustByLeastSquares(TCalcList &list, int firstIndex, int closedIndex,
                          const TAdjustmentSettings &settings, TAdjustmentResult &result,
                          std::string &failure);

} // namespace tess
