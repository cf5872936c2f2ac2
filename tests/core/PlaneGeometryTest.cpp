#include "core/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tess;

TEST(PlaneFormulas, AzimuthDistanceLatitudeDeparture) {
    // PI is the 15-digit value, so the quadrant azimuths lie 1e-13 off.
    EXPECT_NEAR(FindAzimuth(0, 0, 0, 10), 90.0, 1e-12);
    EXPECT_NEAR(FindAzimuth(0, 0, -10, 0), 180.0, 1e-12);
    EXPECT_NEAR(FindAzimuth(0, 0, 0, -10), 270.0, 1e-12);
    EXPECT_DOUBLE_EQ(FindAzimuth(0, 0, 10, 0), 0.0);
    EXPECT_DOUBLE_EQ(FindAzimuth(5, 5, 5, 5), 0.0);
    EXPECT_NEAR(FindAzimuth(0, 0, 10, 10), 45.0, 1e-12);
    EXPECT_DOUBLE_EQ(FindDistance(0, 0, 3, 4), 5.0);
    EXPECT_NEAR(FindLatitude(60.0, 100.0), 50.0, 1e-9);
    EXPECT_NEAR(FindDeparture(30.0, 100.0), 50.0, 1e-9);
    EXPECT_NEAR(FindLatitude(180.0, 10.0), -10.0, 1e-12);
}

TEST(PlaneFormulas, LatitudeAndDepartureTogetherEqualEachAlone) {
    // Every whole second of the first degree of each octant, and azimuths
    // spread over the circle and past it, with distances of every size.
    std::vector<double> azimuths;
    for (int octant = 0; octant < 9; ++octant) {
        for (int second = 0; second < 3600; ++second)
            azimuths.push_back(octant * 45.0 + second / 3600.0);
    }
    for (int i = 0; i < 20000; ++i)
        azimuths.push_back(-360.0 + i * 0.0360123457);
    for (const double distance : {0.0, 0.001, 123.456, 98765.4321}) {
        for (const double az : azimuths) {
            const TLatDep leg = FindLatDep(az, distance);
            ASSERT_EQ(leg.Latitude, FindLatitude(az, distance)) << az << " " << distance;
            ASSERT_EQ(leg.Departure, FindDeparture(az, distance)) << az << " " << distance;
        }
    }
}

TEST(PlaneFormulas, NextAzimuth) {
    EXPECT_EQ(FindNextAzimuth(300, 240), 360.0); // a sum of exactly 540
    EXPECT_EQ(FindNextAzimuth(100, 80), 0.0);
    EXPECT_EQ(FindNextAzimuth(10, 20), 210.0);
    EXPECT_EQ(FindNextAzimuth(300, 300), 60.0);
    EXPECT_EQ(FindNextAzimuth(20, 10), FindNextAzimuth(10, 20));
}
