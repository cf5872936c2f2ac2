// Approximate coordinates of the points a network does not give, from its
// observations: polar legs (a direction and a distance from a known point)
// first, then intersections of two rays and resections from three
// directions of one set.
#pragma once

#include "core/network/NetworkModel.h"

#include <vector>

namespace tess::network {

// Northing/Easting per point, and whether it is known; given coordinates are
// kept. In a free network with no point given, the first point of the first
// distance is placed at the origin and its other end due north of it (any
// start serves: the inner constraints remove it). Points still unknown are
// those the observations do not reach.
struct TApproximate {
    std::vector<double> Northing, Easting;
    std::vector<bool> Known;
};
TApproximate ApproximateCoordinates(const TNetwork &network, bool free);

} // namespace tess::network
