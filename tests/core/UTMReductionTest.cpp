#include "UTMReduction.h"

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
    return ComputeGridDist(latitude, 1500000.0, easting, distance, azimuth, elevation, Wgs84(), TProjection{});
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
    // Height shortens, depth lengthens.
    EXPECT_LT(Grid(500000.0, 0.0, 500.0), Grid(500000.0, 0.0, 0.0));
    EXPECT_GT(Grid(500000.0, 0.0, -50.0), Grid(500000.0, 0.0, 0.0));
    // About 300 km off the central meridian the grid scale exceeds 1.
    EXPECT_GT(Grid(800000.0, 0.0, 0.0), 1000.0);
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
