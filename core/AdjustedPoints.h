// The adjusted stations of a computation as points: each distinct station
// once, in traverse order, with the path of the traverse legs through them,
// and (when the traverse is placed on a UTM zone) their latitudes and
// longitudes. Every point export and the geographic view read this.
#pragma once

#include "core/ComputationResult.h"
#include "core/GeographicCoordinates.h"

#include <optional>
#include <string>
#include <vector>

namespace tess {

struct TAdjustedPoint {
    std::string Name;
    double NorthingM = 0.0;
    double EastingM = 0.0;
    // Held at the coordinates typed for it (a control station); coordinates
    // typed for a station the traverse does not hold do not count.
    bool Fixed = false;
    // Filled when the points are placed on the Earth.
    TLatLon Geographic;
    // The station's elevation above the survey's datum, metres, when the
    // traverse has heights and they reach the station.
    bool HasElevation = false;
    double ElevationM = 0.0;
};

struct TAdjustedPoints {
    std::vector<TAdjustedPoint> Points;
    // Indexes into Points along the links of the traverse, start to end, as
    // the plot draws them (each link once); a loop ends on its first point
    // again.
    std::vector<int> Path;
    // The UTM zone the coordinates lie in and how they reach the Earth; set
    // by NoteZone and PlaceOnEarth.
    std::optional<TGeographicFrame> Frame;
    std::optional<TUtmZone> Zone;
    // Set once Geographic of every point is filled.
    bool HasGeographic = false;
    // Set by PlaceOnEarth when the datum shifts PROJ has for the stations'
    // area disagree (TGeographicConverter::ShiftDisagreement); else empty.
    std::string DatumShiftWarning;
    // Whether the coordinates are UTM grid coordinates (computed on the UTM
    // grid, or said to be by a zone).
    bool IsUtmGrid = false;
    // The traverse has heights: the files give the stations' elevations
    // (empty for a station the heights do not reach). Without them every
    // file stays two-dimensional, as before.
    bool HasHeights = false;
};

// The stations of a computed traverse that have coordinates, each once: a
// station with the name and coordinates of one already listed (a loop's
// closing station, a loop's second sight) is the same point. A station that
// only shares a name is another point. Empty for a refused computation.
TAdjustedPoints CollectAdjustedPoints(const TComputationResult &result);

// Sets Frame (with the datum shift named), Zone and IsUtmGrid for the
// computation's datum, zone and shift without converting a point. Throws
// TGeographicError (TDatumShiftError for a shift that does not fit) when
// they have no conversion.
void NoteZone(TAdjustedPoints &points, const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift = {});
// Fills Geographic of every point from its grid coordinates in zone and the
// computation's datum, and sets what NoteZone sets, HasGeographic and
// DatumShiftWarning. Throws as NoteZone does, and TGeographicError when a
// point cannot be placed.
void PlaceOnEarth(TAdjustedPoints &points, const TDatumInfo &datum, TUtmZone zone,
                  const TDatumShift &shift = {});
// The grid positions of the points, for ShiftDisagreement.
std::vector<TGridPosition> GridPositions(const TAdjustedPoints &points);

// The sentence that says why a traverse on the plane grid has no latitudes
// and longitudes.
std::string PlaneGridGeographicText();

} // namespace tess
