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

// --zone says the hemisphere the mean-elevation reduction reads northings
// in: the mean latitude lies where the stations do, south of the equator for
// a southern zone (the loop moved to 8,498,210 m), and the summary says S.
TEST(PointsCommand, ComputeReducesInTheHemisphereOfTheZone) {
    const std::string north = Example("closed-loop.txt");
    const std::string south = OutPath(".txt");
    {
        std::ifstream in(north);
        std::ofstream out(south);
        std::string line;
        while (std::getline(in, line)) {
            // The fifth field of a station row is its northing.
            std::vector<std::string> fields;
            std::istringstream row(line);
            for (std::string field; std::getline(row, field, '\t');)
                fields.push_back(field);
            if (fields.size() > 4 && !fields[4].empty())
                fields[4] = std::to_string(std::stod(fields[4]) + 7000000.0);
            for (std::size_t i = 0; i < fields.size(); ++i)
                out << (i ? "\t" : "") << fields[i];
            out << '\n';
        }
    }
    const struct {
        std::string path, zone;
        bool south;
    } cases[] = {{north, "47N", false}, {south, "47S", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        const std::vector<std::string> args = {"compute", c.path, "--utm-elevation", "0",
                                               "--datum", "1",    "--zone",          c.zone};
        std::vector<std::string> json = args;
        json.push_back("--json");
        const TCliRun run = RunPoints(json);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const nlohmann::json doc = nlohmann::json::parse(run.Out);
        const double stationLatitude = doc["items"][0]["Latitude"].get<double>();
        EXPECT_EQ(stationLatitude < 0.0, c.south);
        // The mean of the legs' footpoint latitudes, within 0.01 degree of
        // the stations 200 km off the central meridian.
        EXPECT_NEAR(doc["summary"]["MeanLatitude"].get<double>(), stationLatitude, 0.01);

        const TCliRun table = RunPoints(args);
        ASSERT_EQ(table.Status, 0) << table.Err;
        const std::size_t at = table.Out.find("Mean Latitude : ");
        ASSERT_NE(at, std::string::npos);
        const std::string line = table.Out.substr(at, table.Out.find('\n', at) - at);
        EXPECT_NE(line.find(" 13\u00B03"), std::string::npos) << line;
        EXPECT_EQ(line.back() == 'S', c.south) << line;
    }
    std::filesystem::remove(south);
}
