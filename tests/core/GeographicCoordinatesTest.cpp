// Latitudes and longitudes against PROJ's own command-line transform
// (cs2cs, Debian proj-bin), run as a separate program on the same points.
#include "core/GeographicCoordinates.h"
#include "core/UTMReduction.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The numbers of each line a proj-bin tool prints for the lines of input.
std::vector<std::vector<double>> RunTool(const std::string &command, const std::string &input) {
    const std::string path = testing::TempDir() + "tess_proj_tool_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::ofstream(path) << input;
    const std::string line = command + " < " + path;
    FILE *pipe = popen(line.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string text;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << line;
    std::remove(path.c_str());
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream fields(row);
        std::vector<double> numbers;
        for (double number; fields >> number;)
            numbers.push_back(number);
        rows.push_back(numbers);
    }
    return rows;
}

std::string GridInput(const std::vector<TGridPoint> &points) {
    std::ostringstream out;
    out.precision(17);
    for (const TGridPoint &p : points)
        out << p.Easting << ' ' << p.Northing << '\n';
    return out.str();
}

// cs2cs's latitude and longitude of each point. EPSG CRSs give latitude,
// longitude; PROJ strings give longitude first.
std::vector<TLatLon> Cs2cs(const std::string &source, const std::string &target,
                           const std::vector<TGridPoint> &points) {
    std::vector<TLatLon> result;
    const bool epsg = target.rfind("EPSG:", 0) == 0;
    for (const std::vector<double> &row :
         RunTool("cs2cs -d 12 '" + source + "' '" + target + "'", GridInput(points))) {
        EXPECT_GE(row.size(), 2u);
        if (row.size() >= 2)
            result.push_back(epsg ? TLatLon{row[0], row[1]} : TLatLon{row[1], row[0]});
    }
    return result;
}

std::vector<TLatLon> Cs2cs(const TGeographicFrame &frame, const std::vector<TGridPoint> &points) {
    return Cs2cs(frame.SourceCrs, frame.TargetCrs, points);
}

// cct's latitude and longitude for latitudes and longitudes on the datum:
// operation takes and gives latitude, longitude in degrees.
std::vector<TLatLon> Cct(const std::string &operation, const std::vector<TLatLon> &points) {
    std::ostringstream input;
    input.precision(17);
    for (const TLatLon &p : points)
        input << p.LatitudeDeg << ' ' << p.LongitudeDeg << " 0 0\n";
    std::vector<TLatLon> result;
    for (const std::vector<double> &row : RunTool("cct -d 12 " + operation, input.str())) {
        EXPECT_GE(row.size(), 2u);
        if (row.size() >= 2)
            result.push_back({row[0], row[1]});
    }
    return result;
}

// A Helmert shift written out as its own pipeline, latitude and longitude
// in degrees in and out: independent of how the program hands the
// parameters to PROJ (+towgs84, which knows only the position vector
// convention).
std::string HelmertPipeline(const std::string &ellipsoid, const std::string &parameters) {
    return "+proj=pipeline +step +proj=axisswap +order=2,1 +step +proj=unitconvert +xy_in=deg +xy_out=rad "
           "+step +proj=cart " +
           ellipsoid + " +step +proj=helmert " + parameters +
           " +step +inv +proj=cart +ellps=WGS84 +step +proj=unitconvert +xy_in=rad +xy_out=deg "
           "+step +proj=axisswap +order=2,1";
}

TDatumShift Shift(const char *text) {
    const std::optional<TDatumShift> shift = ParseDatumShift(text);
    EXPECT_TRUE(shift) << text;
    return shift.value_or(TDatumShift{});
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
        EXPECT_FALSE(frame.Shift);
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

// Each datum shift against the tools: the grid to latitude and longitude on
// the datum by cs2cs, then the shift by cct, with the EPSG operation itself
// or the Helmert parameters written out as a pipeline.
TEST(GeographicCoordinates, DatumShiftsAgreeWithCct) {
    const std::string everest = "+ellps=evrst30";
    struct TCase {
        const char *Label;
        TDatumInfo Datum;
        TUtmZone Zone;
        const char *Shift; // as --datum-shift takes it; empty: the default
        std::string Operation;
        std::string Code, Name; // of the shift the frame names
        std::optional<double> AccuracyM;
    };
    const std::string parameters7 = "+x=293 +y=836 +z=318 +rx=0.5 +ry=1.6 +rz=-2.8 +s=2.1";
    const TCase cases[] = {
        {"default, 47N",
         Datum(0),
         {47, false},
         "",
         "EPSG:1304",
         "EPSG:1304",
         "Indian 1975 to WGS 84 (2)",
         5.0},
        {"default, 48N",
         Datum(0),
         {48, false},
         "",
         "EPSG:1304",
         "EPSG:1304",
         "Indian 1975 to WGS 84 (2)",
         5.0},
        {"EPSG:1812",
         Datum(0),
         {47, false},
         "EPSG:1812",
         "EPSG:1812",
         "EPSG:1812",
         "Indian 1975 to WGS 84 (4)",
         3.0},
        {"EPSG:1537",
         Datum(0),
         {48, false},
         "epsg:1537",
         "EPSG:1537",
         "EPSG:1537",
         "Indian 1975 to WGS 84 (3)",
         1.0},
        {"three parameters",
         Datum(0),
         {47, false},
         "206,837,295",
         HelmertPipeline(everest, "+x=206 +y=837 +z=295"),
         "custom",
         "Three-parameter shift TX 206 m, TY 837 m, TZ 295 m",
         std::nullopt},
        {"seven parameters, position vector",
         Datum(0),
         {47, false},
         "293,836,318,0.5,1.6,-2.8,2.1,pv",
         HelmertPipeline(everest, parameters7 + " +convention=position_vector"),
         "custom",
         "Seven-parameter shift (position vector) TX 293 m, TY 836 m, TZ 318 m, RX 0.5\", RY 1.6\", RZ "
         "-2.8\", "
         "S 2.1 ppm",
         std::nullopt},
        {"seven parameters, coordinate frame",
         Datum(0),
         {48, false},
         "293,836,318,0.5,1.6,-2.8,2.1,cf",
         HelmertPipeline(everest, parameters7 + " +convention=coordinate_frame"),
         "custom",
         "Seven-parameter shift (coordinate frame) TX 293 m, TY 836 m, TZ 318 m, RX 0.5\", RY 1.6\", RZ "
         "-2.8\", "
         "S 2.1 ppm",
         std::nullopt},
        {"user ellipsoid, seven parameters, coordinate frame",
         Datum(2, 6377000.0, 299.5),
         {10, true},
         "-12.5,100,-40.25,1,-2,3,-4.5,cf",
         HelmertPipeline("+a=6377000 +rf=299.5",
                         "+x=-12.5 +y=100 +z=-40.25 +rx=1 +ry=-2 +rz=3 +s=-4.5 +convention=coordinate_frame"),
         "custom",
         "Seven-parameter shift (coordinate frame) TX -12.5 m, TY 100 m, TZ -40.25 m, RX 1\", RY -2\", RZ "
         "3\", "
         "S -4.5 ppm",
         std::nullopt},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Label);
        const std::vector<TGridPoint> points =
            c.Zone.Number == 47 ? std::vector<TGridPoint>{{1498210.0, 702115.0},
                                                          {1521304.512, 671250.118},
                                                          {2000000.0, 450000.0},
                                                          {700000.0, 560000.0}}
            : c.Zone.South      ? std::vector<TGridPoint>{{8000000.0, 300000.0}, {9500000.0, 650000.0}}
                                : std::vector<TGridPoint>{{1500000.0, 400000.0},
                                                          {1600000.5, 250000.25},
                                                          {1200000.0, 700000.0},
                                                          {800000.0, 280000.0}};
        const TGeographicConverter converter(c.Datum, c.Zone, Shift(c.Shift));
        const TGeographicFrame &frame = converter.Frame();
        EXPECT_TRUE(frame.IsWgs84);
        EXPECT_EQ(frame.TargetCrs, "EPSG:4326");
        ASSERT_TRUE(frame.Shift);
        EXPECT_EQ(frame.Shift->Code, c.Code);
        EXPECT_EQ(frame.Shift->Name, c.Name);
        EXPECT_EQ(frame.Shift->AccuracyM, c.AccuracyM);
        EXPECT_NE(frame.Description.find(c.Name), std::string::npos) << frame.Description;
        // On the datum first: latitude, longitude from cs2cs.
        const bool user = c.Datum.DatumIndex == 2;
        const std::string utm =
            "+proj=utm +zone=" + std::to_string(c.Zone.Number) + (c.Zone.South ? " +south" : "");
        const std::vector<TLatLon> onDatum =
            user ? Cs2cs(utm + " +a=6377000 +rf=299.5 +type=crs",
                         "+proj=longlat +a=6377000 +rf=299.5 +type=crs", points)
                 : Cs2cs("EPSG:" + std::to_string(24000 + c.Zone.Number), "EPSG:4240", points);
        const std::vector<TLatLon> expected = Cct(c.Operation, onDatum);
        ASSERT_EQ(expected.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TLatLon got = converter.Convert(points[i].Northing, points[i].Easting);
            EXPECT_NEAR(got.LatitudeDeg, expected[i].LatitudeDeg, 1e-9) << i;
            EXPECT_NEAR(got.LongitudeDeg, expected[i].LongitudeDeg, 1e-9) << i;
        }
    }
}

// The reason for the default: around Bangkok EPSG:1304 agrees with the Royal
// Thai Survey Department's three parameters to 0.4 m, EPSG:1812 lies
// about 187 m off; and the spread between PROJ's operations is reported.
TEST(GeographicCoordinates, DefaultShiftAgreesWithTheThaiParameters) {
    const TGridPoint bangkok{1521304.512, 671250.118};
    auto metresApart = [](const TLatLon &a, const TLatLon &b) {
        // The radii of curvature of WGS 84 there: good to a micrometre over
        // a few hundred metres.
        constexpr double kA = 6378137.0, kE2 = 0.00669437999014, kRad = 3.14159265358979323846 / 180.0;
        const double phi = a.LatitudeDeg * kRad;
        const double w = std::sqrt(1.0 - kE2 * std::sin(phi) * std::sin(phi));
        const double dn = (a.LatitudeDeg - b.LatitudeDeg) * kRad * kA * (1.0 - kE2) / (w * w * w);
        const double de = (a.LongitudeDeg - b.LongitudeDeg) * kRad * kA / w * std::cos(phi);
        return std::hypot(dn, de);
    };
    auto at = [&](const char *shift) {
        return TGeographicConverter(Datum(0), {47, false}, Shift(shift))
            .Convert(bangkok.Northing, bangkok.Easting);
    };
    const TLatLon thai = at("206,837,295");
    // 0.40 m apart on the ground; most of the shifts' difference is height.
    EXPECT_LT(metresApart(at(""), thai), 0.41);
    EXPECT_LT(metresApart(at("EPSG:1304"), thai), 0.41);
    EXPECT_GT(metresApart(at("EPSG:1812"), thai), 180.0);
    EXPECT_LT(metresApart(at("EPSG:1812"), thai), 195.0);

    const TGeographicConverter converter(Datum(0), {47, false});
    const std::string warning = converter.ShiftDisagreement(
        {{bangkok.Northing, bangkok.Easting}, {bangkok.Northing + 2000.0, bangkok.Easting - 1500.0}});
    EXPECT_NE(warning.find("EPSG:1812"), std::string::npos) << warning;
    EXPECT_NE(warning.find("EPSG:1304"), std::string::npos) << warning;
    EXPECT_NE(warning.find("(8 m)"), std::string::npos) << warning;
    const std::size_t by = warning.find("by up to ");
    ASSERT_NE(by, std::string::npos) << warning;
    const double spread = std::stod(warning.substr(by + 9));
    EXPECT_GT(spread, 180.0);
    EXPECT_LT(spread, 195.0);
    // WGS 84 has no shift to compare.
    EXPECT_EQ(
        TGeographicConverter(Datum(1), {47, false}).ShiftDisagreement({{bangkok.Northing, bangkok.Easting}}),
        "");
}

TEST(GeographicCoordinates, DatumShiftTextsAndFaults) {
    const struct {
        const char *Text;
        bool Valid;
        const char *Back; // DatumShiftText of what was read
    } texts[] = {
        {"", true, ""},
        {"EPSG:1304", true, "EPSG:1304"},
        {"epsg:1812", true, "EPSG:1812"},
        {"206,837,295", true, "206,837,295"},
        {"206.5,-837,2.95e2", true, "206.5,-837,295"},
        {"293,836,318,0.5,1.6,-2.8,2.1,pv", true, "293,836,318,0.5,1.6,-2.8,2.1,pv"},
        {"293,836,318,0.5,1.6,-2.8,2.1,cf", true, "293,836,318,0.5,1.6,-2.8,2.1,cf"},
        {"EPSG:", false, nullptr},
        {"EPSG:+1304", false, nullptr},
        {"EPSG:0", false, nullptr},
        {"EPSG:13a", false, nullptr},
        {"1304", false, nullptr},
        {"206,837", false, nullptr},
        {"206,837,295,", false, nullptr},
        {"206,,295", false, nullptr},
        {" 206,837,295", false, nullptr},
        {"206,837,nan", false, nullptr},
        {"206,837,inf", false, nullptr},
        {"6000,837,295", false, nullptr},
        {"293,836,318,0.5,1.6,-2.8,2.1", false, nullptr},
        {"293,836,318,0.5,1.6,-2.8,2.1,PV", false, nullptr},
        {"293,836,318,0.5,1.6,-2.8,2.1,xx", false, nullptr},
        {"293,836,318,500,1.6,-2.8,2.1,pv", false, nullptr},
        {"293,836,318,0.5,1.6,-2.8,2000,pv", false, nullptr},
        {"206,837,295,pv", false, nullptr},
    };
    for (const auto &t : texts) {
        const std::optional<TDatumShift> shift = ParseDatumShift(t.Text);
        EXPECT_EQ(shift.has_value(), t.Valid) << t.Text;
        if (shift) {
            EXPECT_EQ(DatumShiftText(*shift), t.Back) << t.Text;
            EXPECT_EQ(ParseDatumShift(DatumShiftText(*shift)), shift) << t.Text;
        }
    }

    // Codes PROJ has for Indian 1975 to WGS 84, and others.
    EXPECT_EQ(DatumShiftCodeFault(1304), "");
    EXPECT_EQ(DatumShiftCodeFault(1812), "");
    for (const int code : {1, 4326, 1188, 99999999}) {
        EXPECT_NE(DatumShiftCodeFault(code), "") << code;
        TDatumShift shift;
        shift.Kind = TDatumShift::TKind::Epsg;
        shift.EpsgCode = code;
        EXPECT_THROW(TGeographicConverter(Datum(0), {47, false}, shift), TDatumShiftError) << code;
    }
    EXPECT_NE(DatumShiftCodeFault(1188).find("is no datum shift from Indian 1975"), std::string::npos);

    // WGS 84 takes no shift; a user ellipsoid takes parameters, not a code.
    const struct {
        TDatumInfo Datum;
        const char *Shift;
        bool Fits;
    } pairs[] = {
        {Datum(0), "EPSG:1812", true},
        {Datum(0), "206,837,295", true},
        {Datum(1), "", true},
        {Datum(1), "EPSG:1304", false},
        {Datum(1), "206,837,295", false},
        {Datum(2, 6378000, 300), "1,2,3", true},
        {Datum(2, 6378000, 300), "EPSG:1304", false},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(std::to_string(p.Datum.DatumIndex) + " " + p.Shift);
        EXPECT_EQ(DatumShiftFault(p.Datum, Shift(p.Shift)).empty(), p.Fits);
        if (!p.Fits) {
            EXPECT_THROW(TGeographicConverter(p.Datum, {47, false}, Shift(p.Shift)), TDatumShiftError);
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
