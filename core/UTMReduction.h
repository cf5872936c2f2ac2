// Reduction of observed distances to the UTM grid (central scale factor
// 0.9996, false easting 500 000 m, false northing 0 in the northern
// hemisphere and 10 000 000 m in the southern).
//
// Series after Snyder, "Map Projections - A Working Manual" (USGS PP 1395),
// eq. 3-26 and 8-18 (footpoint latitude), with the usual line-scale-factor
// approximation over a leg (Simpson's rule on the easting).
#pragma once

#include "core/Heights.h"
#include "core/TraverseModel.h"

#include <string>

namespace tess {

struct TDatumEntry {
    const char *DatumName;
    const char *EllipsoidName;
    double SemiMajorAxis; // metres; 0 for the user-defined entry
    double InvFlattening;
};

// The datum list offered to the user, in the order of TDatumInfo.DatumIndex.
inline constexpr TDatumEntry DatumTable[3] = {
    {"Indian 1975 (Thailand)", "Everest 1830", 6377276.34518, 300.80173},
    {"WGS 1984", "World Geodetic System 1984", 6378137.0, 298.25722},
    {"User defined", "User defined", 0.0, 0.0},
};

// The combined scale factors and mean elevations a traverse may be reduced
// with. A factor outside 0.9 to 1.1 is a typing error on any projection a
// survey uses (UTM stays within 0.9996 to about 1.001); elevations run from
// below the Dead Sea shore to above the highest summit.
inline constexpr double kMinScaleFactor = 0.9;
inline constexpr double kMaxScaleFactor = 1.1;
inline constexpr double kMinMeanElevationM = -500.0;
inline constexpr double kMaxMeanElevationM = 9000.0;

// Whether a constant scale factor, or a mean elevation (metres), lies within
// the limits above (limits included; not-a-number never does).
bool IsScaleFactorInRange(double scaleFactor);
bool IsMeanElevationInRange(double elevationM);

// The reduction of each leg with the mean elevation of its own two stations
// (their elevations as the heights of the traverse give them) in place of
// one mean elevation for the traverse. The choice is kept in the reserved
// bytes of the UTM record as a tag no earlier file holds there; such a
// record also has UseMeanElevation set, so that a program that does not
// know the tag reduces with the record's mean elevation.
inline constexpr uint8_t kStationElevationsTag[8] = {'S', 't', 'n', 'E', 'l', 'e', 'v', 1};
bool UsesStationElevations(const TUTMProjectionPacked &utm);
// Sets or clears the choice; setting it also sets UseUTM and UseMeanElevation.
// Clearing it empties the reserved bytes only where they hold the tag.
void SetUseStationElevations(TUTMProjectionPacked &utm, bool use);

// The elevation (metres) the leg at list index linkIndex is reduced with
// under UsesStationElevations: the mean of its two stations' elevations.
// False when either station has no elevation (or the heights are empty).
bool LegMeanElevation(const THeightResult &heights, int linkIndex, double &elevationM);

// The one sentence that says why the UTM settings cannot reduce a traverse,
// or empty when they can (or when UseUTM is off): the value in use, the
// constant factor or the mean elevation, is outside its limits.
std::string UTMSettingsFault(const TUTMProjectionPacked &utm);

// Why a user-defined ellipsoid cannot be used, or empty when it can: every
// ellipsoid of the Earth has a semi-major axis of about 6,378 km and 1/f of
// about 300, so an axis outside 6,000 to 7,000 km or 1/f outside 100 to 1000
// is a typing error (a flattening of 1 or more would leave no polar axis).
inline constexpr double kMinSemiMajorAxisM = 6.0e6;
inline constexpr double kMaxSemiMajorAxisM = 7.0e6;
inline constexpr double kMinInvFlattening = 100.0;
inline constexpr double kMaxInvFlattening = 1000.0;
std::string UserEllipsoidFault(double semiMajorAxis, double invFlattening);

// Derived ellipsoid constants from a datum record. Not validated: a zero axis
// or flattening gives infinite or not-a-number constants.
void InitSpheroidValue(const TDatumInfo &datum, TEllipsoid &ellipsoid);

// The hemisphere of a UTM zone: it says where grid northings count from.
enum class TUtmHemisphere { North, South };

// Southern grid northings carry this false northing, so that they stay
// positive down to 80 degrees south.
inline constexpr double kSouthernFalseNorthingM = 10000000.0;

// The northing from the equator (metres, negative south of it) of a grid
// northing of the hemisphere.
double NorthingFromEquator(double gridNorthing, TUtmHemisphere hemisphere);

// Footpoint latitude (radians, negative south) of a Northing measured from
// the equator (negative south of it).
double EstimateLatitude(const TEllipsoid &ellipsoid, TProjection &projection, double northing);

// Grid distance (metres) of a leg starting at the grid coordinates
// (northing, easting) of the hemisphere with the observed horizontal
// distance and azimuth (degrees), reduced for the mean elevation (metres).
// latitudeOut receives the start's footpoint latitude (radians, negative
// south).
double ComputeGridDist(double &latitudeOut, double northing, double easting, double distance,
                       double azimuthDeg, double meanElevation, const TEllipsoid &ellipsoid,
                       TProjection projection, TUtmHemisphere hemisphere);

} // namespace tess
