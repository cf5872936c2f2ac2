// The points and observations of a horizontal survey network, as every
// producer (a traverse, a network document) hands them to the adjustment.
// The adjustment knows nothing of where they came from.
#pragma once

#include <string>
#include <vector>

namespace tess::network {

// How the datum treats a point's plane coordinates.
enum class TPointKind {
    Fixed,    // held where given
    Weighted, // given with a standard deviation, adjusted
    Free      // adjusted; approximate coordinates computed when not given
};

struct TNetworkPoint {
    std::string Name;
    TPointKind Kind = TPointKind::Free;
    // Given (fixed, weighted) or approximate coordinates, metres; a free
    // point without them has its approximate coordinates computed.
    bool HasCoordinates = false;
    double Northing = 0.0;
    double Easting = 0.0;
    // Of a weighted point's given coordinates, metres; > 0.
    double SigmaNorthingM = 0.0;
    double SigmaEastingM = 0.0;
    // A fixed elevation, metres: the heights part holds it, whatever the
    // plane datum.
    bool HasFixedHeight = false;
    double HeightM = 0.0;
};

enum class TObservationKind {
    Direction,       // from At to To, in a set with one orientation unknown; radians
    Angle,           // at At, clockwise from From to To; radians
    Distance,        // horizontal, At to To; metres
    Azimuth,         // grid azimuth from At to To, clockwise from north; radians
    HeightDifference // To's elevation less At's; metres, in the heights' own part
};

// One observation between points given by their index in the network's
// point list.
struct TNetworkObservation {
    TObservationKind Kind = TObservationKind::Distance;
    int At = -1;
    int From = -1; // the backsight of an angle; -1 for every other kind
    int To = -1;
    double Observed = 0.0; // radians or metres
    double Sigma = 0.0;    // same unit; > 0
    // Directions with the same set number share one orientation unknown.
    int Set = -1;
    // A control held rather than measured (a traverse's control azimuth):
    // it is weighted as Sigma says but takes no part in outlier testing.
    bool Held = false;
    // The producer's own reference (a traverse's list index); not used here.
    int Tag = -1;
    // Where a person finds the observation: the input it came from (the
    // caller's index of its file) and its row there (a traverse's input
    // table row, from 1); -1 when not known. Not used here.
    int SourceFile = -1;
    int SourceRow = -1;
};

struct TNetwork {
    std::vector<TNetworkPoint> Points;
    std::vector<TNetworkObservation> Observations;

    // Index of the point named name, -1 when there is none.
    int Find(const std::string &name) const;
};

} // namespace tess::network
