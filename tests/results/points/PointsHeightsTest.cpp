// The elevations in the point files, read back by independent readers:
// Python's csv module and xml.etree for PNEZD and LandXML, GDAL's ogrinfo
// for the GeoJSON and KML properties, whose geometry stays two-dimensional.
// Without heights no file gains a field.
#include "results/points/PointsExport.h"
#include "tests/ExampleTraverse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace tess;
using namespace tess::points;

namespace {

// Status is the raw value from pclose, not a decoded exit code. Zero means the command ended
// normally with exit code 0, and -1 also stands for a pipe that could not be opened.
struct TRun {
    int Status;
    std::string Out;
};

// Reads the output to its end before pclose waits for the command. A line longer than the buffer
// arrives in several pieces and is joined again in out. The pipe carries standard output only, so
// callers add 2>&1 to get error messages into Out.
TRun RunTool(const std::string &command) {
    FILE *pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    return {pipe ? pclose(pipe) : -1, out};
}

// Works only inside a running test, because current_test_info() is null elsewhere. The test's name
// keeps the tests' files apart; within one test only the extension does.
std::string TempPath(const std::string &extension) {
    return testing::TempDir() + "tess_points_heights_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + extension;
}

// A newline at the end of the text gives no extra empty entry, so the number of lines can be
// compared with the number of points.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TComputationSettings OnUtm() {
    TComputationSettings settings = test::ExampleSettings();
    settings.UTMProjection.UseUTM = true;
    settings.UTMProjection.ScaleFactor = 0.9996;
    return settings;
}

// The points must be collected before PlaceOnEarth can work on them. The GeoJSON and KML checks
// below use the same placed points as the XML and CSV ones.
TAdjustedPoints Placed(const TComputationResult &result) {
    TAdjustedPoints points = CollectAdjustedPoints(result);
    PlaceOnEarth(points, TDatumInfo{}, kDefaultUtmZone);
    return points;
}

TPointsHeader Header() {
    return {"Heights", "2027-01-03", "12:00:00", "2.75"};
}

// The elevation each station's text should hold, by name; empty for none.
std::map<std::string, std::string> ExpectedElevations(const TComputationResult &result) {
    // Built from the computation's own height items, not from the collected points, so an
    // elevation lost or swapped while collecting shows up as a mismatch.
    std::map<std::string, std::string> expected;
    for (int i = 0; i < result.CalcList->Count(); ++i) {
        if (const TCalcStation *s = result.CalcList->StationAt(i)) {
            // Item i of the heights belongs to entry i of CalcList. The at() call throws if the
            // heights are fewer than the entries, rather than reading past their end.
            const THeightItem &h = result.Heights.Items.at(static_cast<std::size_t>(i));
            expected[s->Name] = h.HasElevation ? CoordinateText(h.ElevationM) : std::string();
        }
    }
    return expected;
}

} // namespace

TEST(PointsHeights, EveryFileCarriesTheElevationsAndKeepsItsGeometryFlat) {
    const TComputationSnapshot result = test::ComputeExampleWithHeights(
        "link-traverse.txt", test::LinkTraverseHeights(), TAdjustmentMethod::Compass, OnUtm());
    const TAdjustedPoints points = Placed(*result);
    ASSERT_TRUE(points.HasHeights);
    const std::map<std::string, std::string> expected = ExpectedElevations(*result);
    // Elevations are compared as text with four decimals, so 12.345 must appear as 12.3450.
    EXPECT_EQ(expected.at("BM2"), "12.3450");
    EXPECT_EQ(expected.at("BM3"), "15.0000");
    // A station without an elevation is still in the map with an empty text, so at() finds it and
    // does not throw.
    EXPECT_EQ(expected.at("BM1"), "");
    EXPECT_EQ(expected.at("BM4"), "");

    // PNEZD's fourth field and LandXML's third coordinate.
    const std::string xmlPath = TempPath(".xml"), csvPath = TempPath(".csv"), script = TempPath(".py");
    TFileError error;
    ASSERT_TRUE(SavePoints(points, TPointsFormat::LandXml, Header(), xmlPath, error)) << error.Message();
    ASSERT_TRUE(SavePoints(points, TPointsFormat::Csv, Header(), csvPath, error)) << error.Message();
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before Python starts. The split() call yields two or three fields depending
    // on the elevation, while the CSV line prints the elevation field even when it is empty.
    std::ofstream(script) << "import csv, sys, xml.etree.ElementTree as ET\n"
                             "ns = {'l': 'http://www.landxml.org/schema/LandXML-1.2'}\n"
                             "for p in ET.parse(sys.argv[1]).getroot().findall('l:CgPoints/l:CgPoint', ns):\n"
                             "    print('xml', p.get('name'), *p.text.split(), sep='\\t')\n"
                             "with open(sys.argv[2], newline='', encoding='utf-8') as f:\n"
                             "    for row in csv.reader(f):\n"
                             "        print('csv', row[4], row[1], row[2], row[3], sep='\\t')\n";
    const TRun run = RunTool("python3 '" + script + "' '" + xmlPath + "' '" + csvPath + "' 2>&1");
    // Removed before the status is asserted, since a failing ASSERT returns from the test at once.
    for (const std::string &path : {xmlPath, csvPath, script})
        std::filesystem::remove(path);
    ASSERT_EQ(run.Status, 0) << run.Out;
    const std::vector<std::string> lines = Lines(run.Out);
    // One line per point from each file. The assertion also keeps the indexes in the loop below
    // within range.
    ASSERT_EQ(lines.size(), 2 * points.Points.size()) << run.Out;
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const TAdjustedPoint &p = points.Points[i];
        const std::string z = expected.at(p.Name);
        const std::string ne = CoordinateText(p.NorthingM) + "\t" + CoordinateText(p.EastingM);
        // All XML lines come first, then all CSV lines, each in point order. For BM1 the XML line
        // ends after the easting, but the CSV line ends with a tab because its empty field
        // remains.
        EXPECT_EQ(lines[i], "xml\t" + p.Name + "\t" + ne + (z.empty() ? "" : "\t" + z));
        EXPECT_EQ(lines[points.Points.size() + i], "csv\t" + p.Name + "\t" + ne + "\t" + z);
    }

    // GeoJSON and KML: an elevation property (null, or left out of KML, for
    // a station without one) and two coordinates a point, as GDAL reads them.
    for (TPointsFormat format : {TPointsFormat::GeoJson, TPointsFormat::Kml}) {
        const std::string path = TempPath(DefaultExtension(format));
        ASSERT_TRUE(SavePoints(points, format, Header(), path, error)) << error.Message();
        const TRun ogr = RunTool("ogrinfo -ro -q -al '" + path + "' 2>&1");
        std::filesystem::remove(path);
        ASSERT_EQ(ogr.Status, 0) << ogr.Out;
        std::map<std::string, std::string> read;
        std::string name;
        int flatPoints = 0;
        for (const std::string &line : Lines(ogr.Out)) {
            // GDAL reports the name with either a small or a capital first letter, depending on
            // the format. The name found here is kept for the elevation line that follows it.
            for (const char *key : {"  name (String) = ", "  Name (String) = "}) {
                if (line.rfind(key, 0) == 0)
                    name = line.substr(std::string(key).size());
            }
            // Position 2 is right after the indent, so the word inside some other value does not
            // match. The type in the parentheses may differ between formats, so the value is taken
            // from after " = ".
            const std::size_t at = line.find("elevation (");
            if (at == 2 && !name.empty())
                read[name] = line.substr(line.find(" = ") + 3);
            // Adds one for each two-dimensional point. GDAL writes a point with a height as POINT
            // Z, which this prefix does not match.
            flatPoints += line.rfind("  POINT (", 0) == 0;
        }
        EXPECT_EQ(flatPoints, static_cast<int>(points.Points.size())) << ogr.Out;
        for (const TAdjustedPoint &p : points.Points) {
            const std::string z = expected.at(p.Name);
            if (z.empty()) {
                EXPECT_TRUE(read.count(p.Name) == 0 || read[p.Name] == "(null)") << p.Name << "\n" << ogr.Out;
            } else {
                ASSERT_EQ(read.count(p.Name), 1u) << p.Name << "\n" << ogr.Out;
                // The expected text is rounded to four decimals, so it may differ from the full
                // value by up to half of the last one, 0.00005.
                EXPECT_NEAR(std::stod(read[p.Name]), std::stod(z), 5e-5) << p.Name;
            }
        }
    }
    // Here the JSON is read directly, which tells a null property from a missing one and compares
    // the elevation exactly, without rounding.
    const nlohmann::json doc = nlohmann::json::parse(GeoJsonText(points, Header()));
    for (std::size_t i = 0; i < points.Points.size(); ++i) {
        const nlohmann::json &f = doc["features"][i];
        ASSERT_TRUE(f["properties"].contains("elevation"));
        EXPECT_EQ(f["properties"]["elevation"].is_null(), !points.Points[i].HasElevation);
        if (points.Points[i].HasElevation) {
            EXPECT_EQ(f["properties"]["elevation"].get<double>(), points.Points[i].ElevationM);
        }
        EXPECT_EQ(f["geometry"]["coordinates"].size(), 2u);
    }
}

TEST(PointsHeights, WithoutHeightsNoFileGainsAField) {
    const TComputationSnapshot result = test::ComputeTableText(
        [] {
            // Read in binary mode so the table's line ends reach the parser unchanged.
            std::ifstream in(std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt", std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        }(),
        OnUtm());
    const TAdjustedPoints points = Placed(*result);
    EXPECT_FALSE(points.HasHeights);
    for (const TAdjustedPoint &p : points.Points)
        EXPECT_FALSE(p.HasElevation) << p.Name;
    for (TPointsFormat format : {TPointsFormat::GeoJson, TPointsFormat::Kml})
        EXPECT_EQ(PointsText(points, format, Header()).find("elevation"), std::string::npos);
    // The elevation column stays in the row as an empty field, so two commas meet and the later
    // columns keep their places.
    for (const std::string &line : Lines(CsvPointText(points)))
        EXPECT_NE(line.find(",,"), std::string::npos) << line;
    const std::string xml = LandXmlText(points, Header());
    const std::size_t first = xml.find("<CgPoint ");
    ASSERT_NE(first, std::string::npos);
    // The search starts at the element, so this is the end of its opening tag and the attributes
    // are left out. A single space in what remains means two coordinates.
    const std::size_t start = xml.find('>', first) + 1;
    const std::string position = xml.substr(start, xml.find("</CgPoint>", first) - start);
    EXPECT_EQ(std::count(position.begin(), position.end(), ' '), 1) << position;
}
