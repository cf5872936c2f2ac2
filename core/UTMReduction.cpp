#include "core/UTMReduction.h"

#include "core/AngleText.h"
#include "core/PlaneGeometry.h"

#include <cmath>
#include <cstring>

namespace tess {

bool IsScaleFactorInRange(double scaleFactor) {
    return scaleFactor >= kMinScaleFactor && scaleFactor <= kMaxScaleFactor;
}

bool IsMeanElevationInRange(double elevationM) {
    return elevationM >= kMinMeanElevationM && elevationM <= kMaxMeanElevationM;
}

std::string UserEllipsoidFault(double semiMajorAxis, double invFlattening) {
    // Not-a-number fails every comparison, so it is refused too.
    if (semiMajorAxis >= kMinSemiMajorAxisM && semiMajorAxis <= kMaxSemiMajorAxisM &&
        invFlattening >= kMinInvFlattening && invFlattening <= kMaxInvFlattening)
        return std::string();
    return "A user-defined ellipsoid needs a semi-major axis from 6,000,000 to 7,000,000 m and 1/f from "
           "100 to 1000.";
}

bool UsesStationElevations(const TUTMProjectionPacked &utm) {
    return std::memcmp(utm.Reserved, kStationElevationsTag, sizeof kStationElevationsTag) == 0;
}

void SetUseStationElevations(TUTMProjectionPacked &utm, bool use) {
    static_assert(sizeof utm.Reserved == sizeof kStationElevationsTag);
    if (use) {
        utm.UseUTM = true;
        utm.UseMeanElevation = true;
        std::memcpy(utm.Reserved, kStationElevationsTag, sizeof kStationElevationsTag);
    } else if (UsesStationElevations(utm)) {
        std::memset(utm.Reserved, 0, sizeof utm.Reserved);
    }
}

bool LegMeanElevation(const THeightResult &heights, int linkIndex, double &elevationM) {
    const std::size_t from = static_cast<std::size_t>(linkIndex - 1);
    const std::size_t to = static_cast<std::size_t>(linkIndex + 1);
    if (linkIndex < 1 || to >= heights.Items.size() || !heights.Items[from].HasElevation ||
        !heights.Items[to].HasElevation)
        return false;
    elevationM = (heights.Items[from].ElevationM + heights.Items[to].ElevationM) / 2.0;
    return true;
}

std::string UTMSettingsFault(const TUTMProjectionPacked &utm) {
    if (!utm.UseUTM)
        return std::string();
    // Each leg's elevation is checked when it is known.
    if (utm.UseMeanElevation && UsesStationElevations(utm))
        return std::string();
    if (utm.UseMeanElevation) {
        if (IsMeanElevationInRange(utm.MeanElevation))
            return std::string();
        return "The mean elevation " + FormatFixed(utm.MeanElevation, 3) + " m is outside " +
               FormatFixed(kMinMeanElevationM, 0) + " m to " + FormatFixed(kMaxMeanElevationM, 0) +
               " m: the traverse cannot be reduced to the UTM grid.";
    }
    if (IsScaleFactorInRange(utm.ScaleFactor))
        return std::string();
    return "The scale factor " + FormatFixed(utm.ScaleFactor, 6) + " is outside " +
           FormatFixed(kMinScaleFactor, 1) + " to " + FormatFixed(kMaxScaleFactor, 1) +
           ": the traverse cannot be reduced to the UTM grid.";
}

void InitSpheroidValue(const TDatumInfo &datum, TEllipsoid &ellipsoid) {
    ellipsoid.K0 = 0.9996;
    ellipsoid.A = datum.SemiMajorAxis;
    ellipsoid.InvF = datum.InvFlattening;
    ellipsoid.F = 1.0 / ellipsoid.InvF;
    ellipsoid.B = (1.0 - ellipsoid.F) * ellipsoid.A;
    const long double a2 = static_cast<long double>(ellipsoid.A) * ellipsoid.A;
    const long double b2 = static_cast<long double>(ellipsoid.B) * ellipsoid.B;
    ellipsoid.E2 = static_cast<double>((a2 - b2) / a2);
    ellipsoid.E2Prime = static_cast<double>((a2 - b2) / b2);
    ellipsoid.N = (ellipsoid.A - ellipsoid.B) / (ellipsoid.A + ellipsoid.B);
}

double NorthingFromEquator(double gridNorthing, TUtmHemisphere hemisphere) {
    return hemisphere == TUtmHemisphere::South ? gridNorthing - kSouthernFalseNorthingM : gridNorthing;
}

double EstimateLatitude(const TEllipsoid &ellipsoid, TProjection &projection, double northing) {
    const double n = ellipsoid.N;
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    projection.ArcFactor = 1.0 + n2 / 4.0 + n4 / 64.0;
    projection.Mu = (1.0 + n) * northing / (projection.ArcFactor * ellipsoid.A * ellipsoid.K0);
    projection.J1 = 3.0 * n / 2.0 - 27.0 * n3 / 32.0 + 269.0 * n5 / 512.0;
    projection.J2 = 21.0 * n2 / 16.0 - 55.0 * n4 / 32.0;
    projection.J3 = 151.0 * n3 / 96.0 - 417.0 * n5 / 128.0;
    const double mu = projection.Mu;
    projection.FootLatitude = mu + projection.J1 * std::sin(2.0 * mu) + projection.J2 * std::sin(4.0 * mu) +
                              projection.J3 * std::sin(6.0 * mu);
    return projection.FootLatitude;
}

double ComputeGridDist(double &latitudeOut, double northing, double easting, double distance,
                       double azimuthDeg, double meanElevation, const TEllipsoid &ellipsoid,
                       TProjection projection, TUtmHemisphere hemisphere) {
    // The series is odd in the northing: a southern one gives the latitude
    // south of the equator, whose radius the factor needs.
    const double phi = EstimateLatitude(ellipsoid, projection, NorthingFromEquator(northing, hemisphere));
    latitudeOut = phi;
    const double sinPhi = std::sin(phi);
    const double radius =
        ellipsoid.A * std::sqrt(1.0 - ellipsoid.E2) / (1.0 - ellipsoid.E2 * sinPhi * sinPhi);
    const double heightFactor = 1.0 - meanElevation / radius;
    const double x1 = easting - 500000.0;
    const double twoR2 = 2.0 * radius * radius;
    const double azimuthRad = azimuthDeg * PI / 180.0;
    const double endEasting =
        static_cast<double>((1.0L + static_cast<long double>(x1) * x1 / twoR2) * ellipsoid.K0 * heightFactor *
                                distance * std::sin(static_cast<long double>(azimuthRad)) +
                            easting);
    const double x2 = endEasting - 500000.0;
    const long double sixR2 = 6.0L * radius * radius;
    const long double x1l = x1, x2l = x2;
    return static_cast<double>((1.0L + (x1l * x1l + x1l * x2l + x2l * x2l) / sixR2) * ellipsoid.K0 *
                               heightFactor * distance);
}

} // namespace tess
