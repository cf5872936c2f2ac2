// The heights part of a network: its height differences adjusted by least
// squares as a one-dimensional network of their own, held on the points'
// fixed elevations. The plane part shares no unknown with it.
#pragma once

#include "core/network/NetworkAdjustment.h"

#include <string>

namespace tess::network {

// Adjusts the height differences of network and fills result: each point's
// HasHeight, HeightM and SigmaHeightM (a fixed elevation alone is shown,
// σ 0), each height difference's entry of result.Observations (residual,
// σ_v, w, r, MDB, external reliability in metres) and result.Heights.
// result.Points and result.Observations have one entry per point and
// observation of network. Returns false, with failure naming the point or
// the observation, for a height difference to a point whose part of the
// heights has no fixed elevation, a σ that is not positive, a value that is
// not finite.
bool AdjustHeights(const TNetwork &network, bool fullStatistics, TNetworkResult &result, std::string &failure);

} // namespace tess::network
