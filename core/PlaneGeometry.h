// The plane-survey formulas: azimuths, distances, latitudes and departures.
// Angles are decimal degrees.
#pragma once

namespace tess {

// Pi as the program has always used it (15 significant digits); every
// degree/radian conversion of the computation uses this value.
inline constexpr double PI = 3.14159265358979;

// An azimuth brought into [0, 360) degrees, as it is shown; 360 gives 0.
double NormalizeAzimuth(double azimuthDeg);

// Grid azimuth (degrees, [0, 360)) from point 1 to point 2; 0 for one point.
double FindAzimuth(double n1, double e1, double n2, double e2);
double FindDistance(double n1, double e1, double n2, double e2);
// Northing (latitude) and easting (departure) components of a leg.
double FindLatitude(double azimuthDeg, double distance);
double FindDeparture(double azimuthDeg, double distance);
// Both at once, equal bit for bit to the two above: one argument reduction
// for the sine and cosine of a leg, which is most of their cost.
struct TLatDep {
    double Latitude = 0.0;
    double Departure = 0.0;
};
TLatDep FindLatDep(double azimuthDeg, double distance);
// Azimuth of the next leg from the previous azimuth and the clockwise angle
// observed at the station between them.
double FindNextAzimuth(double azimuthDeg, double angleDeg);

} // namespace tess
