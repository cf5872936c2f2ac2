#include "core/UTMReduction.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tess;

namespace {
TEllipsoid Wgs84() {
    TDatumInfo datum{};
    datum.SemiMajorAxis = DatumTable[1].SemiMajorAxis;
    datum.InvFlattening = DatumTable[1].InvFlattening;
    TEllipsoid e;
    InitSpheroidValue(datum, e);
    return e;
}

double Grid(double easting, double azimuth, double elevation, double distance = 1000.0) {
    double latitude = 0;
    return ComputeGridDist(latitude, 1500000.0, easting, distance, azimuth, elevation, Wgs84(),
                           TProjection{});
}
} // namespace

TEST(UTMReduction, Wgs84ConstantsAsStored) {
    const TEllipsoid e = Wgs84();
    EXPECT_EQ(e.K0, 0.9996);
    EXPECT_NEAR(e.B, 6356752.314, 0.001);
    EXPECT_NEAR(e.E2, 0.00669438, 1e-8);
    EXPECT_NEAR(e.N, 0.00167922, 1e-8);
    EXPECT_NEAR(e.E2Prime, e.E2 / (1 - e.E2), 1e-15);
}

TEST(UTMReduction, EverestDatumFromTheTable) {
    TDatumInfo datum{};
    datum.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
    datum.InvFlattening = DatumTable[0].InvFlattening;
    TEllipsoid e;
    InitSpheroidValue(datum, e);
    // b = a (1 - f) with the stored a and 1/f (not the 300.8017 of other tables).
    EXPECT_NEAR(e.B, 6356075.4154, 0.0001);
}

TEST(UTMReduction, FootpointLatitude) {
    const TEllipsoid e = Wgs84();
    TProjection p{};
    EXPECT_EQ(EstimateLatitude(e, p, 0.0), 0.0);
    // The latitude whose meridian arc is 1 500 000 m / 0.9996 on WGS 84,
    // found by numerical integration of the meridian radius: 13.5684513°.
    const double phi = EstimateLatitude(e, p, 1500000.0) * 180.0 / M_PI;
    EXPECT_NEAR(phi, 13.5684513, 1e-6);
    EXPECT_EQ(p.FootLatitude, EstimateLatitude(e, p, 1500000.0));
}

TEST(UTMReduction, CombinedFactorOfALeg) {
    // On the central meridian heading north at the ellipsoid: exactly K0.
    EXPECT_NEAR(Grid(500000.0, 0.0, 0.0), 999.6, 1e-9);
    // Height by the elevation factor 1 - h / R, R the geometric mean radius
    // sqrt(M N) at the footpoint latitude 13.5684513 deg: 6 359 095.3946 m.
    EXPECT_NEAR(Grid(500000.0, 0.0, 500.0), 999.6 * (1.0 - 500.0 / 6359095.3946), 1e-9);
    EXPECT_NEAR(Grid(500000.0, 0.0, -50.0), 999.6 * (1.0 + 50.0 / 6359095.3946), 1e-9);
    // 300 km off the central meridian: K0 (1 + x^2 / 2R^2) = 1.000712 heading north.
    EXPECT_NEAR(Grid(800000.0, 0.0, 0.0),
                999.6 * (1.0 + 300000.0 * 300000.0 / (2 * 6359095.3946 * 6359095.3946)), 1e-6);
    // East-west symmetry about the central meridian.
    EXPECT_NEAR(Grid(400000.0, 90.0, 0.0), Grid(600000.0, 270.0, 0.0), 1e-9);
    double latitude = -1;
    ComputeGridDist(latitude, 0.0, 500000.0, 100.0, 0.0, 0.0, Wgs84(), TProjection{});
    EXPECT_EQ(latitude, 0.0);
}

TEST(UTMReduction, UserDefinedDatumLeftAtZeroGivesNotANumber) {
    TEllipsoid e;
    InitSpheroidValue(TDatumInfo{}, e);
    double latitude = 0;
    EXPECT_TRUE(std::isnan(ComputeGridDist(latitude, 1000.0, 500000.0, 100.0, 0.0, 0.0, e, TProjection{})));
}

// Grid distances of 1000 m legs (at the ellipsoid) against GeographicLib's
// exact transverse Mercator: the point scale k from
//   TransverseMercatorProj -r -k 0.9996 [-e 6377276.34518 1/300.80173]
// at the start, middle and end of the leg (x = easting - 500 000), combined
// by Simpson's rule, k1 + 4 km + k2 over 6. The series this program uses
// meets the exact figures to 1e-11 on the central meridian, 5e-7 at 200 km
// from it and 1.4e-6 near the zone edge (330 km), relative.
TEST(UTMReduction, GridDistancesAgreeWithTheExactTransverseMercator) {
    struct Case {
        int datum;        // index into DatumTable
        double northing;  // metres from the equator
        double easting;   // metres, false easting 500 000
        double azimuth;   // degrees
        double reference; // metres
    };
    const Case cases[] = {
        {1, 1000000.0, 500000.0, 0.0, 999.600000000},  {1, 1000000.0, 500000.0, 90.0, 999.600004125},
        {1, 1000000.0, 300000.0, 0.0, 1000.095023754}, {1, 1000000.0, 300000.0, 90.0, 1000.092552714},
        {1, 1000000.0, 170000.0, 0.0, 1000.947898801}, {1, 1000000.0, 170000.0, 90.0, 1000.943817889},
        {1, 2200000.0, 500000.0, 0.0, 999.600000000},  {1, 2200000.0, 500000.0, 90.0, 999.600004120},
        {1, 2200000.0, 300000.0, 0.0, 1000.094419770}, {1, 2200000.0, 300000.0, 90.0, 1000.091951917},
        {1, 2200000.0, 170000.0, 0.0, 1000.946253489}, {1, 2200000.0, 170000.0, 90.0, 1000.942178030},
        {0, 1000000.0, 500000.0, 0.0, 999.600000000},  {0, 1000000.0, 500000.0, 90.0, 999.600004126},
        {0, 1000000.0, 300000.0, 0.0, 1000.095130556}, {0, 1000000.0, 300000.0, 90.0, 1000.092658982},
        {0, 1000000.0, 170000.0, 0.0, 1000.948189612}, {0, 1000000.0, 170000.0, 90.0, 1000.944107816},
        {0, 2200000.0, 500000.0, 0.0, 999.600000000},  {0, 2200000.0, 500000.0, 90.0, 999.600004121},
        {0, 2200000.0, 300000.0, 0.0, 1000.094531450}, {0, 2200000.0, 300000.0, 90.0, 1000.092063037},
        {0, 2200000.0, 170000.0, 0.0, 1000.946557587}, {0, 2200000.0, 170000.0, 90.0, 1000.942481200},
    };
    for (const Case &c : cases) {
        TDatumInfo datum{};
        datum.SemiMajorAxis = DatumTable[c.datum].SemiMajorAxis;
        datum.InvFlattening = DatumTable[c.datum].InvFlattening;
        TEllipsoid e;
        InitSpheroidValue(datum, e);
        double latitude = 0;
        const double grid =
            ComputeGridDist(latitude, c.northing, c.easting, 1000.0, c.azimuth, 0.0, e, TProjection{});
        const double offsetKm = std::abs(c.easting - 500000.0) / 1000.0;
        const double tolerance = offsetKm == 0.0 ? 1e-10 : offsetKm <= 200.0 ? 5e-7 : 2e-6;
        EXPECT_NEAR((grid - c.reference) / c.reference, 0.0, tolerance)
            << DatumTable[c.datum].DatumName << " N " << c.northing << " E " << c.easting << " az "
            << c.azimuth;
    }
}
