// Where adjusted UTM coordinates lie on the Earth: latitude and longitude
// through PROJ, with one named datum shift for every point. No projection or
// datum formula is written here.
//
//   Indian 1975 (Thailand)  zones 47N and 48N only: EPSG:24047, EPSG:24048
//                           to WGS 84 (EPSG:4326) by EPSG:1304 unless
//                           another shift is chosen
//   WGS 1984                EPSG:326zz (north), EPSG:327zz (south), no shift
//   user-defined ellipsoid  UTM on that ellipsoid; with a shift given as
//                           parameters to WGS 84, else latitude and
//                           longitude on the same ellipsoid (not WGS 84)
#pragma once

#include "core/TraverseModel.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// A datum shift that does not fit the datum, or a code PROJ does not know
// for Indian 1975 to WGS 84: the user's choice is wrong, not the data.
class TDatumShiftError : public TGeographicError {
public:
    using TGeographicError::TGeographicError;
};

// The shift from the datum to WGS 84 that a conversion uses.
//   Default     EPSG:1304 for Indian 1975; none for WGS 1984 and for a
//               user-defined ellipsoid
//   Epsg        an EPSG operation from Indian 1975 (EPSG:4240) to WGS 84
//               (EPSG:4326), for Indian 1975 only
//   Parameters  3: TX, TY, TZ in metres; 7: and RX, RY, RZ in arc-seconds
//               and S in parts per million, the rotations in the position
//               vector or the coordinate frame convention
struct TDatumShift {
    enum class TKind { Default, Epsg, Parameters };
    TKind Kind = TKind::Default;
    int EpsgCode = 0;
    std::vector<double> Parameters;
    bool CoordinateFrame = false;
    friend bool operator==(const TDatumShift &, const TDatumShift &) = default;
};

// The shift of Indian 1975 unless another is chosen: it agrees within 0.4 m
// with the Royal Thai Survey Department's three parameters 206/837/295 m
// around Bangkok, where EPSG:1812 lies about 187 m off.
inline constexpr int kDefaultIndian1975ShiftCode = 1304;

// Reads "EPSG:1304" (the prefix in either case), "TX,TY,TZ" or
// "TX,TY,TZ,RX,RY,RZ,S,pv" / ",cf"; an empty text is the default. Nothing
// for any other text, for numbers that are not finite, and for figures no
// datum shift has: translations beyond 5000 m, rotations beyond 100", a
// scale beyond 1000 ppm.
std::optional<TDatumShift> ParseDatumShift(std::string_view text);
// What ParseDatumShift reads back; empty for the default.
std::string DatumShiftText(const TDatumShift &shift);
// Whether the datum takes a shift at all (WGS 1984 needs none).
bool DatumTakesShift(const TDatumInfo &datum);
// The sentence that says why shift does not fit datum (any shift on WGS
// 1984, an EPSG code on a user-defined ellipsoid), or empty. Needs no PROJ.
std::string DatumShiftFault(const TDatumInfo &datum, const TDatumShift &shift);
// The sentence that says why PROJ has no operation EPSG:code from Indian
// 1975 to WGS 84, or empty when it has. Opens PROJ.
std::string DatumShiftCodeFault(int epsgCode);

// The datum shift a conversion used.
struct TDatumShiftInfo {
    std::string Code;                // "EPSG:1304", or "custom" for parameters
    std::string Name;                // "Indian 1975 to WGS 84 (2)"
    std::optional<double> AccuracyM; // as PROJ states it; none when unknown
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
    std::optional<TDatumShiftInfo> Shift; // none for WGS 1984 and a user ellipsoid without one
};

// The one sentence that says why datum and zone have no conversion (Indian
// 1975 outside zones 47N and 48N, a user ellipsoid without a positive axis
// and inverse flattening, a zone outside 1 to 60), or empty when they have
// one. A datum index this program never wrote counts as user defined, as
// the UTM settings dialog shows it.
std::string GeographicFrameFault(const TDatumInfo &datum, TUtmZone zone);
struct TLatLon {
    double LatitudeDeg = 0.0;  // north positive
    double LongitudeDeg = 0.0; // east positive
};

struct TGridPosition {
    double NorthingM = 0.0;
    double EastingM = 0.0;
};

// Degrees, minutes and seconds to 0.0001" with the hemisphere letter
// (N/S for a latitude, E/W for a longitude): 13°32'54.6432"N. The rounding
// carries into minutes and degrees (59.99996" shows as the next minute).
std::string GeographicDmsText(double degrees, bool latitude);

// One conversion from grid coordinates of a datum and zone to latitude and
// longitude, with a PROJ context of its own (not shared between threads).
class TGeographicConverter {
public:
    // Throws TDatumShiftError when shift does not fit datum
    // (DatumShiftFault, DatumShiftCodeFault), TGeographicError when datum
    // and zone have no frame or PROJ cannot build the conversion (its
    // message included).
    TGeographicConverter(const TDatumInfo &datum, TUtmZone zone, const TDatumShift &shift = {});
    ~TGeographicConverter();
    TGeographicConverter(const TGeographicConverter &) = delete;
    TGeographicConverter &operator=(const TGeographicConverter &) = delete;

    const TGeographicFrame &Frame() const { return FFrame; }
    // Latitude and longitude in decimal degrees of a grid point (metres).
    // Throws TGeographicError when PROJ cannot place it (far outside the
    // zone) or gives a figure that is not finite.
    TLatLon Convert(double northingM, double eastingM) const;
    // For Indian 1975: a sentence with the spread in metres when the
    // operations PROJ has for the area of points disagree there by more than
    // the sum of their stated accuracies; empty otherwise, and for the other
    // datums. Throws TGeographicError as Convert does.
    std::string ShiftDisagreement(const std::vector<TGridPosition> &points) const;

private:
    struct TImpl;
    TGeographicFrame FFrame;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace tess
