#include "core/UTMReduction.h"

#include "core/AngleText.h"
#include "core/ComputationResult.h"
#include "tests/core/TraverseBuilder.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdio>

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
    return ComputeGridDist(latitude, 1500000.0, easting, distance, azimuth, elevation, Wgs84(), TProjection{},
                           TUtmHemisphere::North);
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
    ComputeGridDist(latitude, 0.0, 500000.0, 100.0, 0.0, 0.0, Wgs84(), TProjection{}, TUtmHemisphere::North);
    EXPECT_EQ(latitude, 0.0);
}

TEST(UTMReduction, UserDefinedDatumLeftAtZeroGivesNotANumber) {
    TEllipsoid e;
    InitSpheroidValue(TDatumInfo{}, e);
    double latitude = 0;
    EXPECT_TRUE(std::isnan(ComputeGridDist(latitude, 1000.0, 500000.0, 100.0, 0.0, 0.0, e, TProjection{},
                                           TUtmHemisphere::North)));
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
        const double grid = ComputeGridDist(latitude, c.northing, c.easting, 1000.0, c.azimuth, 0.0, e,
                                            TProjection{}, TUtmHemisphere::North);
        const double offsetKm = std::abs(c.easting - 500000.0) / 1000.0;
        const double tolerance = offsetKm == 0.0 ? 1e-10 : offsetKm <= 200.0 ? 5e-7 : 2e-6;
        EXPECT_NEAR((grid - c.reference) / c.reference, 0.0, tolerance)
            << DatumTable[c.datum].DatumName << " N " << c.northing << " E " << c.easting << " az "
            << c.azimuth;
    }
}

namespace {

// PROJ's exact transverse Mercator (libproj, through which the program also
// converts grid coordinates to latitudes) as the oracle of the reduction.
class TProjUtm {
public:
    TProjUtm(int zone, TUtmHemisphere hemisphere, double a, double invF) {
        char definition[160];
        std::snprintf(definition, sizeof definition, "+proj=utm +zone=%d %s +a=%.17g +rf=%.17g", zone,
                      hemisphere == TUtmHemisphere::South ? "+south" : "", a, invF);
        FContext = proj_context_create();
        FProj = proj_create(FContext, definition);
        EXPECT_NE(FProj, nullptr) << definition;
    }
    ~TProjUtm() {
        proj_destroy(FProj);
        proj_context_destroy(FContext);
    }
    TProjUtm(const TProjUtm &) = delete;
    TProjUtm &operator=(const TProjUtm &) = delete;

    // Latitude (degrees) of the grid point.
    double LatitudeDeg(double northing, double easting) const {
        return proj_todeg(Geodetic(northing, easting).lp.phi);
    }
    // The point scale factor k at the grid point (conformal: the parallel
    // and the meridional scale are one).
    double PointScale(double northing, double easting) const {
        return proj_factors(FProj, Geodetic(northing, easting)).parallel_scale;
    }
    // The scale factor of a grid line, k1 + 4 km + k2 over 6 (Simpson's rule
    // on the point scale, exact to 1e-10 on legs of a few kilometres).
    double LineScale(double northing, double easting, double azimuthDeg, double gridDistance) const {
        const double dn = gridDistance * std::cos(azimuthDeg * M_PI / 180.0);
        const double de = gridDistance * std::sin(azimuthDeg * M_PI / 180.0);
        return (PointScale(northing, easting) + 4.0 * PointScale(northing + dn / 2, easting + de / 2) +
                PointScale(northing + dn, easting + de)) /
               6.0;
    }

private:
    PJ_COORD Geodetic(double northing, double easting) const {
        return proj_trans(FProj, PJ_INV, proj_coord(easting, northing, 0, 0));
    }
    PJ_CONTEXT *FContext = nullptr;
    PJ *FProj = nullptr;
};

// An open traverse from the fixed pair P (start) - Q with the legs from Q
// given by their grid azimuths (degrees) and ground distances (metres).
std::unique_ptr<TInputList> OpenTraverse(double northing, double easting,
                                         const std::vector<std::pair<double, double>> &legs) {
    using namespace tess::test;
    const auto normal = [](double angle) { return std::fmod(angle + 720.0, 360.0); };
    // P lies 500 m due south of Q.
    std::vector<StationSpec> stations = {{"P", 0, {{northing - 500.0, easting}}},
                                         {"Q", 0, {{northing, easting}}}};
    std::vector<LinkSpec> links = {{0, {}}};
    double backAzimuth = 180.0; // from Q to P
    for (std::size_t i = 0; i < legs.size(); ++i) {
        stations.back().angleDeg = normal(legs[i].first - backAzimuth);
        stations.push_back({"T" + std::to_string(i + 1), 0, {}});
        links.push_back({legs[i].second, {}});
        backAzimuth = normal(legs[i].first + 180.0);
    }
    return BuildList(stations, links);
}

} // namespace

// Every leg's combined factor (at the ellipsoid) against PROJ's point scale
// factors along it, in both hemispheres: southern grid northings count from
// the false northing of 10 000 000 m, so the latitude, and with it the
// radius in the factor, must be taken from the northing less that. The mean
// latitude is the mean footpoint latitude of the legs' starts: PROJ's
// latitude on the central meridian at the same northing.
TEST(UTMReduction, LegFactorsAgreeWithProjInBothHemispheres) {
    struct Case {
        const char *where;
        int zone;
        TUtmHemisphere hemisphere;
        double a, invF;  // the datum's ellipsoid
        double northing; // grid, of the first traverse station Q
        double easting;
    };
    const TDatumEntry &wgs = DatumTable[1], &everest = DatumTable[0];
    const Case cases[] = {
        {"Thailand 47N", 47, TUtmHemisphere::North, wgs.SemiMajorAxis, wgs.InvFlattening, 1498210, 702115},
        {"Sumatra strait 47S", 47, TUtmHemisphere::South, wgs.SemiMajorAxis, wgs.InvFlattening, 8498210,
         702115},
        {"Thailand Everest 47N", 47, TUtmHemisphere::North, everest.SemiMajorAxis, everest.InvFlattening,
         1500000, 300000},
        {"Sao Paulo 23S", 23, TUtmHemisphere::South, wgs.SemiMajorAxis, wgs.InvFlattening, 7395000, 333000},
        {"Melbourne 55S", 55, TUtmHemisphere::South, wgs.SemiMajorAxis, wgs.InvFlattening, 5814000, 320000},
        {"Alps 33N", 33, TUtmHemisphere::North, wgs.SemiMajorAxis, wgs.InvFlattening, 4985000, 650000},
        {"Lima 18S, GRS 80 as user-defined", 18, TUtmHemisphere::South, 6378137.0, 298.257222101, 8660000,
         280000},
    };
    const std::vector<std::pair<double, double>> legs = {{31.03, 800.0},  {120.5, 1200.0}, {215.0, 950.0},
                                                         {300.2, 1500.0}, {45.0, 3000.0},  {90.0, 2500.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        const TProjUtm proj(c.zone, c.hemisphere, c.a, c.invF);
        const std::unique_ptr<TInputList> input = OpenTraverse(c.northing, c.easting, legs);
        TComputationSettings settings;
        settings.IsOpenTraverse = tess::test::IsOpen(*input);
        settings.DatumInfo.DatumIndex = settings.DatumInfo.EllipsoidIndex = 2;
        settings.DatumInfo.SemiMajorAxis = c.a;
        settings.DatumInfo.InvFlattening = c.invF;
        settings.UTMProjection.UseUTM = settings.UTMProjection.UseMeanElevation = true;
        settings.Hemisphere = c.hemisphere;
        const TComputationSnapshot result = RunComputation(*input, settings);
        ASSERT_TRUE(result->Success) << result->Log.back();
        const TCalcList &list = *result->CalcList;
        double footpointSum = 0.0;
        int legCount = 0;
        for (int i = 3; i < list.Count(); i += 2) {
            const TCalcLink &link = *list.LinkAt(i);
            const TCalcStation &from = *list.StationAt(i - 1);
            const double factor = link.GridDist / link.HozDist;
            const double reference =
                proj.LineScale(from.Northing, from.Easting, link.AdjAzimuth, link.GridDist);
            EXPECT_NEAR((factor - reference) * 1e6, 0.0, 1.5) << "leg " << from.Name << " factor " << factor;
            footpointSum += proj.LatitudeDeg(from.Northing, 500000.0);
            ++legCount;
        }
        ASSERT_EQ(legCount, static_cast<int>(legs.size()));
        const double meanLatitude = result->SummaryResult.MeanLatitude;
        EXPECT_NEAR(meanLatitude, footpointSum / legCount, 1e-6);
        EXPECT_EQ(meanLatitude < 0.0, c.hemisphere == TUtmHemisphere::South);
        const std::string text = BuildSummaryTexts(result->SummaryResult).MeanLatitude;
        EXPECT_EQ(text, LatitudeToDMSUtf8(TSeparatorType::stDegree, meanLatitude));
        EXPECT_EQ(text.back() == 'S', c.hemisphere == TUtmHemisphere::South) << text;
    }
}
