// How a network's observations read for a person, shared by the command's
// text, the report and the workbook so that each shows them alike.
#pragma once

#include "core/network/NetworkAdjustment.h"
#include "core/network/NetworkModel.h"

#include <string>

namespace tess::network {

// A document the network was made of, as the outputs name it.
struct TNetworkMember {
    std::string Path;
    std::string Kind; // "traverse", "gama-local"
    int Points = 0;   // the points it brought
    int Observations = 0;
};

// "direction", "angle", "distance", "azimuth", "height-difference".
const char *KindName(TObservationKind kind);

// Directions, angles and azimuths; the others are lengths.
bool IsAngular(TObservationKind kind);

// An observed or adjusted value: degrees in [0, 360) for angles, metres else.
double ShownValue(TObservationKind kind, double value);
// A residual, σ or bias: seconds for angles, metres else.
double ShownSmall(TObservationKind kind, double value);

// Whether the adjustment held point i (a fixed point of a fixed datum).
bool HeldPoint(const TNetwork &net, const TNetworkResult &result, std::size_t i);

// The observation's points: "A → B", or "B ← A → C" for an angle at A.
std::string ObservationPoints(const TNetwork &net, const TNetworkObservation &o);

} // namespace tess::network
