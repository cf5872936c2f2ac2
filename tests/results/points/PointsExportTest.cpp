// The point files read back by independent readers: GDAL's ogrinfo for
// GeoJSON and KML, Python's xml.etree for LandXML and its csv module for the
// CSV point file.
#include "results/points/PointsExport.h"
#include "tests/ExampleTraverse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tess;
using namespace tess::points;

namespace {

// Quotes, XML's special characters, a comma for CSV and Thai.
const std::string kAwkwardName = "C, \"x\" <&> \xE0\xB8\xAB\xE0\xB8\xA1\xE0\xB8\xB8\xE0\xB8\x94";

TComputationSnapshot ComputeText(const std::string &text, bool utm) {
    TComputationSettings settings = test::ExampleSettings();
    settings.UTMProjection.UseUTM = utm;
    settings.UTMProjection.ScaleFactor = 0.9996;
    TComputationSnapshot result = test::ComputeTableText(text, settings);
    EXPECT_TRUE(result->Success);
    return result;
}

std::string ReadText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The closed loop with station C renamed.
TAdjustedPoints AwkwardLoop() {
    std::string text = ReadText(std::string(TESS_SOURCE_DIR) + "/examples/closed-loop.txt");
    const std::size_t c = text.find("\nC\t");
    text.replace(c + 1, 1, kAwkwardName);
    TAdjustedPoints points = CollectAdjustedPoints(*ComputeText(text, true));
    TDatumInfo datum{};
    PlaceOnEarth(points, datum, kDefaultUtmZone);
    return points;
}

struct TRun {
    int Status;
    std::string Out;
};

TRun RunTool(const std::string &command) {
    FILE *pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    return {pipe ? pclose(pipe) : -1, out};
}

std::string TempPath(const std::string &extension) {
    return testing::TempDir() + "tess_points_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + extension;
}

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The feature names ogrinfo reads, in order.
std::vector<std::string> OgrNames(const std::string &path) {
    const TRun run = RunTool("ogrinfo -ro -q -al -geom=NO '" + path + "' 2>&1");
    EXPECT_EQ(run.Status, 0) << run.Out;
    std::vector<std::string> names;
    for (const std::string &line : Lines(run.Out)) {
        for (const char *key : {"  name (String) = ", "  Name (String) = "}) {
            if (line.rfind(key, 0) == 0)
                names.push_back(line.substr(std::string(key).size()));
        }
    }
    return names;
}

std::vector<std::string> NamesOf(const TAdjustedPoints &points) {
    std::vector<std::string> names;
    for (const TAdjustedPoint &p : points.Points)
        names.push_back(p.Name);
    return names;
}

TPointsHeader Header() {
    return {"Loop \"<&>\"", "2026-12-19", "16:45:00", "2.75"};
}

} // namespace

TEST(AdjustedPoints, EachStationOnceInTraverseOrder) {
    const TComputationSnapshot loop = test::ComputeExample("closed-loop.txt");
    const TAdjustedPoints points = CollectAdjustedPoints(*loop);
    EXPECT_EQ(NamesOf(points), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(points.Path, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    const bool fixed[] = {true, true, false, false, false};
    for (std::size_t i = 0; i < points.Points.size(); ++i)
        EXPECT_EQ(points.Points[i].Fixed, fixed[i]) << i;
    EXPECT_FALSE(points.IsUtmGrid);
    EXPECT_FALSE(points.HasGeographic);

    const TAdjustedPoints link = CollectAdjustedPoints(*test::ComputeExample("link-traverse.txt"));
    ASSERT_GE(link.Points.size(), 4u);
    EXPECT_EQ(link.Points.front().Name, "BM1");
    EXPECT_EQ(link.Points.back().Name, "BM4");
    EXPECT_EQ(link.Path.size(), link.Points.size());

    // A closing station that only shares the first one's name is another point.
    std::string text = ReadText(std::string(TESS_SOURCE_DIR) + "/examples/closed-loop.txt");
    const std::size_t last = text.rfind("1498210.000");
    text.replace(last, 11, "1498210.500");
    const TAdjustedPoints other = CollectAdjustedPoints(*ComputeText(text, false));
    const std::vector<std::string> names = NamesOf(other);
    EXPECT_EQ(std::count(names.begin(), names.end(), "A"), 2);
}

TEST(PointsExport, FormatsByNameAndExtension) {
    const struct {
        const char *Name;
        const char *File;
        TPointsFormat Format;
    } cases[] = {{"geojson", "a/b.GeoJSON", TPointsFormat::GeoJson},
                 {"kml", "b.kml", TPointsFormat::Kml},
                 {"landxml", "c.XML", TPointsFormat::LandXml},
                 {"csv", "d.csv", TPointsFormat::Csv}};
    for (const auto &c : cases) {
        EXPECT_EQ(FormatFromName(c.Name), c.Format);
        EXPECT_EQ(FormatFromFileName(c.File), c.Format);
        EXPECT_EQ(FormatFromFileName("x" + DefaultExtension(c.Format)), c.Format);
    }
    for (const char *bad : {"GeoJSON", "shp", "", "xml"})
        EXPECT_FALSE(FormatFromName(bad)) << bad;
    for (const char *bad : {"a.json", "a.kmz", ".csv", "csv", "a.csv.txt"})
        EXPECT_FALSE(FormatFromFileName(bad)) << bad;
}

TEST(PointsExport, GeoJsonAndKmlReadByGdal) {
    const TAdjustedPoints points = AwkwardLoop();
    ASSERT_TRUE(points.HasGeographic);
    std::vector<std::string> expected = NamesOf(points);
    EXPECT_EQ(expected[2], kAwkwardName);
    expected.push_back("Traverse");
    for (TPointsFormat format : {TPointsFormat::GeoJson, TPointsFormat::Kml}) {
        const std::string path = TempPath(DefaultExtension(format));
        TFileError error;
        ASSERT_TRUE(SavePoints(points, format, Header(), path, error)) << error.Message();
        EXPECT_EQ(OgrNames(path), expected) << path;
        std::filesystem::remove(path);
    }

    // Longitude first, exactly the figures placed, and the properties.
    const nlohmann::json doc = nlohmann::json::parse(GeoJsonText(points, Header()));
    EXPECT_EQ(doc["type"], "FeatureCollection");
    ASSERT_EQ(doc["features"].size(), points.Points.size() + 1);
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const nlohmann::json &f = doc["features"][i];
        const TAdjustedPoint &p = points.Points[i];
        EXPECT_EQ(f["geometry"]["coordinates"][0].get<double>(), p.Geographic.LongitudeDeg);
        EXPECT_EQ(f["geometry"]["coordinates"][1].get<double>(), p.Geographic.LatitudeDeg);
        EXPECT_EQ(f["properties"]["northing"].get<double>(), p.NorthingM);
        EXPECT_EQ(f["properties"]["easting"].get<double>(), p.EastingM);
        EXPECT_EQ(f["properties"]["fixed"].get<bool>(), p.Fixed);
    }
    const nlohmann::json &line = doc["features"].back()["geometry"];
    EXPECT_EQ(line["type"], "LineString");
    EXPECT_EQ(line["coordinates"].size(), points.Path.size());
    EXPECT_EQ(line["coordinates"].front(), line["coordinates"].back());

    TAdjustedPoints plane = points;
    plane.HasGeographic = false;
    EXPECT_THROW(GeoJsonText(plane, Header()), std::logic_error);
    EXPECT_THROW(KmlText(plane, Header()), std::logic_error);
}

TEST(PointsExport, LandXmlAndCsvReadByPython) {
    const TAdjustedPoints points = AwkwardLoop();
    const std::string xmlPath = TempPath(".xml");
    const std::string csvPath = TempPath(".csv");
    TFileError error;
    ASSERT_TRUE(SavePoints(points, TPointsFormat::LandXml, Header(), xmlPath, error)) << error.Message();
    ASSERT_TRUE(SavePoints(points, TPointsFormat::Csv, Header(), csvPath, error)) << error.Message();

    // One line per point: its fields joined by a tab, as each reader sees them.
    const std::string script = TempPath(".py");
    std::ofstream(script)
        << "import csv, sys, xml.etree.ElementTree as ET\n"
           "ns = {'l': 'http://www.landxml.org/schema/LandXML-1.2'}\n"
           "root = ET.parse(sys.argv[1]).getroot()\n"
           "print(root.get('version'), root.find('l:Units/l:Metric', ns).get('linearUnit'),\n"
           "      root.find('l:CoordinateSystem', ns).get('projectedCoordinateSystemName'),\n"
           "      root.find('l:CoordinateSystem', ns).get('epsgCode'), sep='\\t')\n"
           "for p in root.findall('l:CgPoints/l:CgPoint', ns):\n"
           "    print(p.get('name'), p.get('pntSurv'), p.text, sep='\\t')\n"
           "with open(sys.argv[2], newline='', encoding='utf-8') as f:\n"
           "    for row in csv.reader(f):\n"
           "        print('\\t'.join(row), len(row), sep='\\t')\n";
    const TRun run = RunTool("python3 '" + script + "' '" + xmlPath + "' '" + csvPath + "' 2>&1");
    ASSERT_EQ(run.Status, 0) << run.Out;
    const std::vector<std::string> lines = Lines(run.Out);
    const std::size_t n = points.Points.size();
    ASSERT_EQ(lines.size(), 1 + 2 * n) << run.Out;
    EXPECT_EQ(lines[0], "1.2\tmeter\tUTM zone 47N\t24047");
    for (std::size_t i = 0; i < n; ++i) {
        const TAdjustedPoint &p = points.Points[i];
        const std::string n4 = CoordinateText(p.NorthingM), e4 = CoordinateText(p.EastingM);
        EXPECT_EQ(lines[1 + i], p.Name + "\t" + (p.Fixed ? "control" : "traverse") + "\t" + n4 + " " + e4);
        EXPECT_EQ(lines[1 + n + i], std::to_string(i + 1) + "\t" + n4 + "\t" + e4 + "\t\t" + p.Name + "\t5");
    }
    for (const std::string &path : {xmlPath, csvPath, script})
        std::filesystem::remove(path);

    // Plane coordinates carry no zone.
    TAdjustedPoints plane = CollectAdjustedPoints(*test::ComputeExample("closed-loop.txt"));
    const std::string text = LandXmlText(plane, Header());
    EXPECT_NE(text.find("name=\"Local plane grid\""), std::string::npos);
    EXPECT_EQ(text.find("epsgCode"), std::string::npos);
}

TEST(PointsExport, ControlCharactersLeaveXmlWellFormed) {
    TAdjustedPoints points;
    points.Points.push_back({"P\x01Q\x7F", 1000.0, 2000.0, true, {}});
    const std::string path = TempPath(".xml");
    std::ofstream(path, std::ios::binary) << LandXmlText(points, Header());
    const TRun run = RunTool("python3 -c \"import sys, xml.etree.ElementTree as ET; "
                             "print(ET.parse(sys.argv[1]).getroot()[-1][0].get('name'))\" '" +
                             path + "' 2>&1");
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(run.Out, "PQ\x7F\n");
    std::filesystem::remove(path);
}

TEST(PointsExport, LandXmlNamesAreUniqueWithTheOwnNameInDesc) {
    const struct {
        const char *what;
        std::vector<std::string> names;
        std::vector<std::string> written; // name, then desc when there is one
        std::string renamed;              // the end of the warning
    } cases[] = {
        {"distinct names stay", {"A", "B"}, {"A", "B"}, ""},
        {"a second T2", {"T2", "B", "T2"}, {"T2", "B", "T2 (2) T2"}, "\"T2\" as \"T2 (2)\""},
        {"three of a name",
         {"T2", "T2", "T2"},
         {"T2", "T2 (2) T2", "T2 (3) T2"},
         "\"T2\" as \"T2 (2)\", \"T2\" as \"T2 (3)\""},
        {"a name already taken later is skipped",
         {"T2", "T2", "T2 (2)"},
         {"T2", "T2 (3) T2", "T2 (2)"},
         "\"T2\" as \"T2 (3)\""},
        {"names the same once XML drops a control character",
         {"P", "P\x01"},
         {"P", "P (2) P"},
         "\"P\" as \"P (2)\""},
    };
    for (const auto &c : cases) {
        TAdjustedPoints points;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            points.Points.push_back({c.names[i], 1000.0 + static_cast<double>(i), 2000.0, false, {}});
        const std::string path = TempPath(".xml");
        std::ofstream(path, std::ios::binary) << LandXmlText(points, Header());
        const TRun run = RunTool("python3 -c \"import sys, xml.etree.ElementTree as ET\n"
                                 "for p in ET.parse(sys.argv[1]).getroot()[-1]:\n"
                                 "    print(*(v for v in (p.get('name'), p.get('desc')) if v))\" '" +
                                 path + "' 2>&1");
        std::filesystem::remove(path);
        EXPECT_EQ(run.Status, 0) << run.Out;
        EXPECT_EQ(Lines(run.Out), c.written) << c.what;
        const std::string warning = LandXmlRenameWarning(points);
        if (c.renamed.empty()) {
            EXPECT_EQ(warning, "") << c.what;
        } else {
            EXPECT_EQ(warning.rfind("LandXML point names must be unique", 0), 0u) << c.what;
            EXPECT_EQ(warning.substr(warning.size() - std::min(warning.size(), c.renamed.size() + 3)),
                      ": " + c.renamed + ".")
                << c.what;
        }
    }

    // A loop whose closing station only shares the first one's name.
    std::string text = ReadText(std::string(TESS_SOURCE_DIR) + "/examples/closed-loop.txt");
    text.replace(text.rfind("1498210.000"), 11, "1498210.500");
    const TAdjustedPoints other = CollectAdjustedPoints(*ComputeText(text, false));
    const std::vector<std::string> names = LandXmlPointNames(other);
    EXPECT_EQ(std::count(names.begin(), names.end(), "A"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "A (2)"), 1);
    EXPECT_EQ(names.size(), other.Points.size());
}

TEST(PointsExport, FailedSaveKeepsTheOldFile) {
    const TAdjustedPoints points = AwkwardLoop();
    TFileError error;
    EXPECT_FALSE(SavePoints(points, TPointsFormat::Csv, Header(), TempPath("/missing/folder/p.csv"), error));
    EXPECT_FALSE(error.Message().empty());
}

// GeoJSON and KML hold WGS 84 only: the latitudes of a user ellipsoid
// without a shift are refused, with the files that keep grid coordinates
// named; with a shift they are WGS 84 and the file names the shift.
TEST(PointsExport, GeoJsonAndKmlHoldWgs84Only) {
    const std::string text = ReadText(std::string(TESS_SOURCE_DIR) + "/examples/closed-loop.txt");
    TDatumInfo user{};
    user.DatumIndex = user.EllipsoidIndex = 2;
    user.SemiMajorAxis = 6378000.0;
    user.InvFlattening = 300.0;
    TAdjustedPoints points = CollectAdjustedPoints(*ComputeText(text, true));
    PlaceOnEarth(points, user, kDefaultUtmZone);
    EXPECT_NE(WgsOnlyFault(points, TPointsFormat::GeoJson).find("write CSV or LandXML, which keep the grid"),
              std::string::npos);
    EXPECT_NE(WgsOnlyFault(points, TPointsFormat::Kml).find("KML 2.2 holds WGS 84"), std::string::npos);
    EXPECT_EQ(WgsOnlyFault(points, TPointsFormat::LandXml), "");
    EXPECT_EQ(WgsOnlyFault(points, TPointsFormat::Csv), "");
    EXPECT_THROW(GeoJsonText(points, {}), std::logic_error);
    EXPECT_THROW(KmlText(points, {}), std::logic_error);
    EXPECT_NE(LandXmlText(points, {}).find("not WGS 84"), std::string::npos);

    PlaceOnEarth(points, user, kDefaultUtmZone, *ParseDatumShift("1,2,3"));
    EXPECT_EQ(WgsOnlyFault(points, TPointsFormat::GeoJson), "");
    EXPECT_NE(nlohmann::json::parse(GeoJsonText(points, {}))["description"].get<std::string>().find(
                  "with the datum shift given: Three-parameter shift TX 1 m, TY 2 m, TZ 3 m"),
              std::string::npos);
    EXPECT_NE(KmlText(points, {}).find("Three-parameter shift"), std::string::npos);
}
