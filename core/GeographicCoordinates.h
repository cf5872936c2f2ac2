// Where adjusted UTM coordinates lie on the Earth: latitude and longitude
// through PROJ, which also chooses the datum shift for each point (as
// proj_create_crs_to_crs does). No projection or datum formula is written
// here.
//
//   Indian 1975 (Thailand)  zones 47N and 48N only: EPSG:24047, EPSG:24048
//                           to WGS 84 (EPSG:4326)
//   WGS 1984                EPSG:326zz (north), EPSG:327zz (south)
//   user-defined ellipsoid  UTM on that ellipsoid, latitude and longitude on
//                           the same ellipsoid: no datum shift, not WGS 84
#pragma once

#include "core/TraverseModel.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tess {

// A UTM zone: number 1 to 60, north or south of the equator (southern
// Northings carry the false northing of 10 000 000 m).
struct TUtmZone {
    int Number = 47;
    bool South = false;
    friend bool operator==(const TUtmZone &, const TUtmZone &) = default;
};

// Thailand's western zone, where the program's default datum lies.
inline constexpr TUtmZone kDefaultUtmZone{47, false};

// "47", "47N" or "47S" (the letter in either case, no spaces); nothing for
// anything else, a zone outside 1 to 60 included.
std::optional<TUtmZone> ParseUtmZone(std::string_view text);
// "47N", "47S": what ParseUtmZone reads back.
std::string UtmZoneText(TUtmZone zone);

// A datum and zone that PROJ cannot convert, or a point it cannot place.
class TGeographicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the grid coordinates of a datum and zone become latitudes and
// longitudes.
struct TGeographicFrame {
    std::string SourceCrs;   // "EPSG:24047", or a PROJ string for a user ellipsoid
    std::string TargetCrs;   // "EPSG:4326", or a PROJ string for a user ellipsoid
    std::string GridName;    // "Indian 1975 / UTM zone 47N"
    std::string DatumName;   // "Indian 1975", "WGS 84" or "User defined"
    std::string Description; // one sentence for the views
    int EpsgCode = 0;        // of the grid; 0 for a user ellipsoid
    bool IsWgs84 = true;     // false: the user ellipsoid's own latitudes
};

// The one sentence that says why datum and zone have no conversion (Indian
// 1975 outside zones 47N and 48N, a user ellipsoid without a positive axis
// and inverse flattening, a zone outside 1 to 60), or empty when they have
// one. A datum index this program never wrote counts as user defined, as
// the UTM settings dialog shows it.
std::string GeographicFrameFault(const TDatumInfo &datum, TUtmZone zone);
// The frame of datum and zone. Throws TGeographicError with the sentence of
// GeographicFrameFault.
TGeographicFrame GeographicFrameFor(const TDatumInfo &datum, TUtmZone zone);

struct TLatLon {
    double LatitudeDeg = 0.0;  // north positive
    double LongitudeDeg = 0.0; // east positive
};

// Degrees, minutes and seconds to 0.0001" with the hemisphere letter
// (N/S for a latitude, E/W for a longitude): 13°32'54.6432"N. The rounding
// carries into minutes and degrees (59.99996" shows as the next minute).
std::string GeographicDmsText(double degrees, bool latitude);

// One conversion from grid coordinates of a datum and zone to latitude and
// longitude, with a PROJ context of its own (not shared between threads).
class TGeographicConverter {
public:
    // Throws TGeographicError when datum and zone have no frame or PROJ
    // cannot build the conversion (its message included).
    TGeographicConverter(const TDatumInfo &datum, TUtmZone zone);
    ~TGeographicConverter();
    TGeographicConverter(const TGeographicConverter &) = delete;
    TGeographicConverter &operator=(const TGeographicConverter &) = delete;

    const TGeographicFrame &Frame() const { return FFrame; }
    // Latitude and longitude in decimal degrees of a grid point (metres).
    // Throws TGeographicError when PROJ cannot place it (far outside the
    // zone) or gives a figure that is not finite.
    TLatLon Convert(double northingM, double eastingM) const;

private:
    struct TImpl;
    TGeographicFrame FFrame;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace tess
