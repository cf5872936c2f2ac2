// Latitudes and longitudes against PROJ's own command-line transform
// (cs2cs, Debian proj-bin), run as a separate program on the same points.
#include "core/GeographicCoordinates.h"
#include "core/UTMReduction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

using namespace tess;

namespace {

TDatumInfo Datum(int index, double a = 0.0, double invF = 0.0) {
    TDatumInfo datum{};
    datum.DatumIndex = datum.EllipsoidIndex = index;
    const bool listed = index == 0 || index == 1;
    datum.SemiMajorAxis = listed ? DatumTable[index].SemiMajorAxis : a;
    datum.InvFlattening = listed ? DatumTable[index].InvFlattening : invF;
    return datum;
}

struct TGridPoint {
    double Northing, Easting;
};

// cs2cs's latitude and longitude of each point. EPSG grids take easting,
// northing and give latitude, longitude; PROJ strings give longitude first.
std::vector<TLatLon> Cs2cs(const TGeographicFrame &frame, const std::vector<TGridPoint> &points) {
    const std::string input = testing::TempDir() + "tess_cs2cs_" +
                              testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    {
        std::ofstream out(input);
        out.precision(17);
        for (const TGridPoint &p : points)
            out << p.Easting << ' ' << p.Northing << '\n';
    }
    const std::string command = "cs2cs -d 12 '" + frame.SourceCrs + "' '" + frame.TargetCrs + "' < " + input;
    FILE *pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string text;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
    std::remove(input.c_str());
    std::vector<TLatLon> result;
    std::istringstream lines(text);
    double first = 0, second = 0, height = 0;
    while (lines >> first >> second >> height)
        result.push_back(frame.EpsgCode > 0 ? TLatLon{first, second} : TLatLon{second, first});
    return result;
}

} // namespace

TEST(GeographicCoordinates, AgreeWithCs2cs) {
    struct TCase {
        const char *Label;
        TDatumInfo Datum;
        TUtmZone Zone;
        const char *SourceCrs;
        std::vector<TGridPoint> Points;
    };
    const TCase cases[] = {
        {"Indian 1975, 47N",
         Datum(0),
         {47, false},
         "EPSG:24047",
         {{1498210.0, 702115.0}, {1521304.512, 671250.118}, {2000000.0, 450000.0}, {700000.0, 560000.0}}},
        {"Indian 1975, 48N",
         Datum(0),
         {48, false},
         "EPSG:24048",
         {{1500000.0, 400000.0}, {1600000.5, 250000.25}, {1200000.0, 700000.0}}},
        {"WGS 84, 47N", Datum(1), {47, false}, "EPSG:32647", {{1498210.0, 702115.0}, {0.0, 500000.0}}},
        {"WGS 84, 47S", Datum(1), {47, true}, "EPSG:32747", {{8500000.0, 500000.0}, {9999000.0, 320000.0}}},
        {"WGS 84, 1N", Datum(1), {1, false}, "EPSG:32601", {{7000000.0, 600000.0}}},
        {"WGS 84, 60S", Datum(1), {60, true}, "EPSG:32760", {{5000000.0, 400000.0}}},
        {"user ellipsoid, 47N", Datum(2, 6378000.0, 300.0), {47, false}, nullptr, {{1498210.0, 702115.0}}},
        {"user ellipsoid, 10S", Datum(2, 6377000.0, 299.5), {10, true}, nullptr, {{8000000.0, 300000.0}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Label);
        const TGeographicConverter converter(c.Datum, c.Zone);
        const TGeographicFrame &frame = converter.Frame();
        if (c.SourceCrs) {
            EXPECT_EQ(frame.SourceCrs, c.SourceCrs);
            EXPECT_EQ(frame.TargetCrs, "EPSG:4326");
            EXPECT_TRUE(frame.IsWgs84);
        } else {
            EXPECT_FALSE(frame.IsWgs84);
            EXPECT_NE(frame.Description.find("not WGS 84"), std::string::npos);
        }
        const std::vector<TLatLon> expected = Cs2cs(frame, c.Points);
        ASSERT_EQ(expected.size(), c.Points.size());
        for (std::size_t i = 0; i < c.Points.size(); ++i) {
            const TLatLon got = converter.Convert(c.Points[i].Northing, c.Points[i].Easting);
            EXPECT_NEAR(got.LatitudeDeg, expected[i].LatitudeDeg, 1e-8) << i;
            EXPECT_NEAR(got.LongitudeDeg, expected[i].LongitudeDeg, 1e-8) << i;
        }
    }
}

TEST(GeographicCoordinates, DatumShiftAndHemisphereMatter) {
    // The same grid figures on the two datums differ by the datum shift
    // (hundreds of metres in Thailand), and north and south zones lie on
    // either side of the equator.
    const TLatLon indian = TGeographicConverter(Datum(0), {47, false}).Convert(1498210.0, 702115.0);
    const TLatLon wgs = TGeographicConverter(Datum(1), {47, false}).Convert(1498210.0, 702115.0);
    EXPECT_GT(std::abs(indian.LatitudeDeg - wgs.LatitudeDeg) +
                  std::abs(indian.LongitudeDeg - wgs.LongitudeDeg),
              1e-3);
    EXPECT_LT(TGeographicConverter(Datum(1), {47, true}).Convert(8500000.0, 500000.0).LatitudeDeg, 0.0);
    EXPECT_NEAR(TGeographicConverter(Datum(1), {48, false}).Convert(0.0, 500000.0).LongitudeDeg, 105.0,
                1e-12);
}

TEST(GeographicCoordinates, ZonesAndFaults) {
    const struct {
        const char *Text;
        std::optional<TUtmZone> Zone;
    } zones[] = {
        {"47", TUtmZone{47, false}}, {"47N", TUtmZone{47, false}}, {"47s", TUtmZone{47, true}},
        {"1", TUtmZone{1, false}},   {"60S", TUtmZone{60, true}},  {"0", std::nullopt},
        {"61", std::nullopt},        {"47X", std::nullopt},        {"", std::nullopt},
        {"N", std::nullopt},         {"-1", std::nullopt},         {"047", std::nullopt},
        {"4 7", std::nullopt},       {"47NS", std::nullopt},
    };
    for (const auto &z : zones) {
        EXPECT_EQ(ParseUtmZone(z.Text), z.Zone) << z.Text;
        if (z.Zone) {
            EXPECT_EQ(ParseUtmZone(UtmZoneText(*z.Zone)), z.Zone) << z.Text;
        }
    }

    const struct {
        TDatumInfo Datum;
        TUtmZone Zone;
        bool Defined;
    } pairs[] = {
        {Datum(0), {47, false}, true},
        {Datum(0), {48, false}, true},
        {Datum(0), {46, false}, false},
        {Datum(0), {49, false}, false},
        {Datum(0), {47, true}, false},
        {Datum(1), {1, true}, true},
        {Datum(1), {61, false}, false},
        {Datum(2, 6378000, 300), {33, true}, true},
        {Datum(2), {47, false}, false},
        {Datum(2, 6378000, 0.5), {47, false}, false},
        {Datum(7, 6378000, 300), {47, false}, true},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(UtmZoneText(p.Zone) + " datum " + std::to_string(p.Datum.DatumIndex));
        EXPECT_EQ(GeographicFrameFault(p.Datum, p.Zone).empty(), p.Defined);
        if (!p.Defined) {
            EXPECT_THROW(TGeographicConverter(p.Datum, p.Zone), TGeographicError);
        }
    }
    EXPECT_NE(GeographicFrameFault(Datum(0), {50, false}).find("47N and 48N"), std::string::npos);
    // Far outside its zone a point has no place PROJ will give.
    EXPECT_THROW(TGeographicConverter(Datum(1), {47, false}).Convert(1e12, 1e12), TGeographicError);
}

TEST(GeographicCoordinates, DmsText) {
    const struct {
        double Degrees;
        bool Latitude;
        const char *Text;
    } cases[] = {
        {13.5, true, "13\u00B030'00.0000\"N"},
        {-0.5, true, "0\u00B030'00.0000\"S"},
        {100.86295693763336, false, "100\u00B051'46.6450\"E"},
        {-71.25, false, "71\u00B015'00.0000\"W"},
        // 59.99996" rounds into the next minute, and on into the degree.
        {10.0 + 59.0 / 60.0 + 59.99996 / 3600.0, true, "11\u00B000'00.0000\"N"},
        {-1e-12, true, "0\u00B000'00.0000\"N"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GeographicDmsText(c.Degrees, c.Latitude), c.Text) << c.Degrees;
}
