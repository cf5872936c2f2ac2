/*
 * Works out legs between coordinate pairs and the azimuth carried from one leg to the next, with
 * degrees at the interfaces and radians only inside the trigonometry. The functions share no state
 * and may be called in any order.
 */
#include "core/PlaneGeometry.h"

#include <cmath>

namespace tess {

double NormalizeAzimuth(double azimuthDeg) {
    double az = std::fmod(azimuthDeg, 360.0);
    if (az < 0.0)
        az += 360.0;
    // A tiny negative remainder rounds up to 360 when 360 is added.
    return az >= 360.0 ? 0.0 : az;
}

double FindAzimuth(double n1, double e1, double n2, double e2) {
    // Easting difference comes first, so the angle runs clockwise from north: 1 north and 1 west
    // gives -45, then 315.
    long double az = std::atan2(static_cast<long double>(e2) - e1, static_cast<long double>(n2) - n1);
    az = az * 180.0L / static_cast<long double>(PI);
    if (az < 0)
        az += 360.0L;
    return static_cast<double>(az);
}

double FindDistance(double n1, double e1, double n2, double e2) {
    return std::sqrt((e1 - e2) * (e1 - e2) + (n1 - n2) * (n1 - n2));
}

double FindLatitude(double azimuthDeg, double distance) {
    const double radians = azimuthDeg * PI / 180.0;
    return static_cast<double>(std::cos(static_cast<long double>(radians)) * distance);
}

double FindDeparture(double azimuthDeg, double distance) {
    const double radians = azimuthDeg * PI / 180.0;
    return static_cast<double>(std::sin(static_cast<long double>(radians)) * distance);
}

TLatDep FindLatDep(double azimuthDeg, double distance) {
    const double radians = azimuthDeg * PI / 180.0;
    long double sine = 0.0L;
    long double cosine = 0.0L;
    ::sincosl(static_cast<long double>(radians), &sine, &cosine);
    return TLatDep{static_cast<double>(cosine * distance), static_cast<double>(sine * distance)};
}

double FindNextAzimuth(double azimuthDeg, double angleDeg) {
    const double sum = azimuthDeg + angleDeg;
    // Adds or removes half turns by the size of the sum: 300 + 270 = 570 gives 30. A sum of
    // exactly 540 gives 360, not 0.
    if (sum < 180.0)
        return sum + 180.0;
    if (sum <= 540.0)
        return sum - 180.0;
    return sum - 540.0;
}

} // namespace tess
