// The points command and compute's --zone: what each accepts, refuses and
// writes.
#include "app/Cli.h"
#include "core/GeographicCoordinates.h"
#include "core/UTMReduction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tess;

namespace {

struct TCliRun {
    int Status;
    std::string Out;
    std::string Err;
};

TCliRun RunPoints(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Example(const char *name) {
    return std::string(TESS_SOURCE_DIR) + "/examples/" + name;
}

std::string OutPath(const std::string &extension) {
    return testing::TempDir() + "tess_points_cli_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + extension;
}

TDatumInfo Indian1975() {
    TDatumInfo datum{};
    datum.SemiMajorAxis = DatumTable[0].SemiMajorAxis;
    datum.InvFlattening = DatumTable[0].InvFlattening;
    return datum;
}

} // namespace

TEST(PointsCommand, UsageErrorsGiveStatusTwoAndWriteNothing) {
    const std::string out = OutPath(".geojson");
    const std::string loop = Example("closed-loop.txt");
    const std::vector<std::vector<std::string>> cases = {
        {"points", loop, out, "--zone", "61"},    {"points", loop, out, "--zone", "0"},
        {"points", loop, out, "--zone", "47X"},   {"points", loop, out, "--zone"},
        {"points", loop, out, "--format", "shp"}, {"points", loop, out, "--format", ""},
        {"points", loop, OutPath(".json")},       {"points", loop},
        {"points", loop, out, "--json"},          {"compute", loop, "--json", "--zone", "47E"},
    };
    for (const auto &args : cases) {
        const TCliRun run = RunPoints(args);
        EXPECT_EQ(run.Status, 2) << args.back() << ": " << run.Err;
        EXPECT_NE(run.Err.find("Usage:"), std::string::npos) << args.back();
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_NE(RunPoints({"--help"}).Out.find("tessarovinda points IN OUT"), std::string::npos);
}

TEST(PointsCommand, ZoneAndGridDecideWhatCanBeWritten) {
    const std::string loop = Example("closed-loop.txt");
    const struct {
        std::vector<std::string> Options;
        const char *Extension;
        int Status;
        const char *Message; // part of the error line, or of the file
    } cases[] = {
        // A plane traverse lies nowhere until a zone says where.
        {{}, ".geojson", 1, "plane grid"},
        {{"--format", "kml"}, ".out", 1, "--zone"},
        {{}, ".csv", 0, "1,1498210.0000,702115.0000,,A\r\n"},
        {{}, ".xml", 0, "Local plane grid"},
        {{"--zone", "47"}, ".geojson", 0, "EPSG:24047"},
        {{"--zone", "48N", "--format", "landxml"}, ".out", 0, "epsgCode=\"24048\""},
        // A UTM traverse lies in 47N unless told otherwise.
        {{"--utm-scale", "0.9996"}, ".kml", 0, "EPSG:24047"},
        {{"--utm-scale", "0.9996", "--datum", "1", "--zone", "47S"}, ".xml", 0, "WGS 84 / UTM zone 47S"},
        {{"--utm-scale", "0.9996", "--datum", "2", "--a", "6378000", "--invf", "300"},
         ".geojson",
         0,
         "not WGS 84"},
        // Indian 1975 has no grid outside zones 47N and 48N.
        {{"--zone", "49"}, ".geojson", 1, "47N and 48N"},
        {{"--zone", "47S", "--format", "landxml"}, ".xml", 1, "47N and 48N"},
    };
    for (const auto &c : cases) {
        const std::string out = OutPath(c.Extension);
        std::vector<std::string> args = {"points", loop, out};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const TCliRun run = RunPoints(args);
        SCOPED_TRACE(args.back() + " " + c.Extension);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        if (c.Status == 0) {
            EXPECT_EQ(run.Err, "");
            std::ifstream in(out, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_NE(text.find(c.Message), std::string::npos) << text.substr(0, 400);
        } else {
            EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
            EXPECT_FALSE(std::filesystem::exists(out));
        }
        std::filesystem::remove(out);
    }
}

TEST(PointsCommand, LandXmlNamesARenamedStationOnStandardError) {
    // The loop's closing station A moved half a metre: another point named A.
    std::ifstream in(Example("closed-loop.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.rfind("1498210.000"), 11, "1498210.500");
    const std::string table = OutPath(".txt");
    std::ofstream(table, std::ios::binary) << text;
    for (const char *extension : {".xml", ".csv"}) {
        const std::string out = OutPath(extension);
        const TCliRun run = RunPoints({"points", table, out});
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::ifstream file(out, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(file)), {});
        if (std::string(extension) == ".xml") {
            EXPECT_EQ(run.Err,
                      "tessarovinda: Warning: LandXML point names must be unique, so stations that only "
                      "share a name with an earlier one are written under another, with their own name "
                      "in desc: \"A\" as \"A (2)\".\n");
            EXPECT_NE(written.find("name=\"A (2)\" desc=\"A\""), std::string::npos) << written;
        } else {
            EXPECT_EQ(run.Err, "") << extension; // the point CSV has no key on names
        }
        std::filesystem::remove(out);
    }
    std::filesystem::remove(table);
}

TEST(PointsCommand, ComputeJsonGainsLatitudeAndLongitudeWithAZone) {
    const std::string loop = Example("closed-loop.txt");
    const TCliRun plain = RunPoints({"compute", loop, "--json"});
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    const nlohmann::json without = nlohmann::json::parse(plain.Out);
    EXPECT_FALSE(without["items"][0].contains("Longitude"));
    EXPECT_FALSE(without["summary"].contains("GeographicFrame"));

    const TCliRun zoned = RunPoints({"compute", loop, "--json", "--zone", "47N"});
    ASSERT_EQ(zoned.Status, 0) << zoned.Err;
    const nlohmann::json with = nlohmann::json::parse(zoned.Out);
    const TGeographicConverter converter(Indian1975(), kDefaultUtmZone);
    int stations = 0;
    for (const nlohmann::json &item : with["items"]) {
        if (item["kind"] != "station")
            continue;
        ++stations;
        const TLatLon g = converter.Convert(item["Northing"].get<double>(), item["Easting"].get<double>());
        EXPECT_EQ(item["Latitude"].get<double>(), g.LatitudeDeg);
        EXPECT_EQ(item["Longitude"].get<double>(), g.LongitudeDeg);
    }
    EXPECT_EQ(stations, 7);
    EXPECT_NE(with["summary"]["GeographicFrame"].get<std::string>().find("EPSG:24047"), std::string::npos);

    const TCliRun refused = RunPoints({"compute", loop, "--json", "--zone", "50"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_NE(refused.Err.find("47N and 48N"), std::string::npos) << refused.Err;
}
