// The points command and compute's --zone: what each accepts, refuses and
// writes.
#include "app/Cli.h"
#include "core/GeographicCoordinates.h"
#include "core/UTMReduction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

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
        {"points", loop, out, "--zone", "61"},
        {"points", loop, out, "--zone", "0"},
        {"points", loop, out, "--zone", "47X"},
        {"points", loop, out, "--zone"},
        {"points", loop, out, "--format", "shp"},
        {"points", loop, out, "--format", ""},
        {"points", loop, OutPath(".json")},
        {"points", loop},
        {"points", loop, out, "--json"},
        {"compute", loop, "--json", "--zone", "47E"},
        // A datum shift that is malformed, that PROJ does not know for Indian
        // 1975 to WGS 84, or that does not fit the datum.
        {"points", loop, out, "--datum-shift", "1,2"},
        {"points", loop, out, "--datum-shift", "1,2,3,4,5,6,7"},
        {"points", loop, out, "--datum-shift", "1,2,3,4,5,6,7,xy"},
        {"points", loop, out, "--datum-shift", "EPSG:"},
        {"points", loop, out, "--datum-shift", ""},
        {"points", loop, out, "--datum-shift", "EPSG:4326"},
        {"points", loop, out, "--datum-shift", "EPSG:1188"},
        {"compute", loop, "--json", "--zone", "47", "--datum-shift", "EPSG:99999"},
        {"points", loop, out, "--zone", "47", "--datum", "1", "--datum-shift", "EPSG:1304"},
        {"compute", loop, "--datum", "1", "--datum-shift", "206,837,295"},
        {"points", loop, out, "--zone", "47", "--datum", "2", "--a", "6378000", "--invf", "300",
         "--datum-shift", "EPSG:1304"},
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
        // Indian 1975 by EPSG:1304 unless another shift is chosen; every file
        // that describes its frame names the shift.
        {{"--zone", "47"}, ".geojson", 0, "EPSG:1304, Indian 1975 to WGS 84 (2) (stated accuracy 5 m)"},
        {{"--zone", "47", "--datum-shift", "EPSG:1812"}, ".kml", 0, "EPSG:1812, Indian 1975 to WGS 84 (4)"},
        {{"--zone", "47"}, ".xml", 0, "EPSG:1304, Indian 1975 to WGS 84 (2)"},
        {{"--zone", "47", "--datum-shift", "206,837,295"}, ".geojson", 0, "Three-parameter shift TX 206 m"},
        // GeoJSON and KML hold WGS 84 only: a user ellipsoid needs a shift.
        {{"--utm-scale", "0.9996", "--datum", "2", "--a", "6378000", "--invf", "300"},
         ".geojson",
         1,
         "write CSV or LandXML, which keep the grid coordinates"},
        {{"--utm-scale", "0.9996", "--datum", "2", "--a", "6378000", "--invf", "300"}, ".kml", 1, "KML 2.2"},
        {{"--utm-scale", "0.9996", "--datum", "2", "--a", "6378000", "--invf", "300"},
         ".xml",
         0,
         "not WGS 84"},
        {{"--utm-scale", "0.9996", "--datum", "2", "--a", "6378000", "--invf", "300", "--datum-shift",
          "1,2,3,0.1,0.2,0.3,1,cf"},
         ".geojson",
         0,
         "Seven-parameter shift (coordinate frame)"},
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
    EXPECT_EQ(
        with["summary"]["DatumShift"],
        nlohmann::json({{"Code", "EPSG:1304"}, {"Name", "Indian 1975 to WGS 84 (2)"}, {"Accuracy", 5.0}}));
    // EPSG:1812 and EPSG:1304 both cover Thailand and lie about 186 m apart there.
    const std::string warning = with["summary"]["DatumShiftWarning"].get<std::string>();
    EXPECT_NE(warning.find("disagree by up to 18"), std::string::npos) << warning;
    EXPECT_NE(warning.find("EPSG:1812"), std::string::npos) << warning;

    // A shift given as parameters: named "custom", no accuracy stated.
    const TCliRun custom =
        RunPoints({"compute", loop, "--json", "--zone", "47", "--datum-shift", "206,837,295"});
    ASSERT_EQ(custom.Status, 0) << custom.Err;
    const nlohmann::json shifted = nlohmann::json::parse(custom.Out);
    EXPECT_EQ(shifted["summary"]["DatumShift"]["Code"], "custom");
    EXPECT_TRUE(shifted["summary"]["DatumShift"]["Accuracy"].is_null());
    const TLatLon thai = TGeographicConverter(Indian1975(), kDefaultUtmZone, *ParseDatumShift("206,837,295"))
                             .Convert(shifted["items"][0]["Northing"].get<double>(),
                                      shifted["items"][0]["Easting"].get<double>());
    EXPECT_EQ(shifted["items"][0]["Latitude"].get<double>(), thai.LatitudeDeg);
    EXPECT_EQ(shifted["items"][0]["Longitude"].get<double>(), thai.LongitudeDeg);

    // WGS 1984 needs no shift, and there is nothing to disagree.
    const TCliRun wgs = RunPoints({"compute", loop, "--json", "--zone", "47", "--datum", "1"});
    ASSERT_EQ(wgs.Status, 0) << wgs.Err;
    const nlohmann::json onWgs = nlohmann::json::parse(wgs.Out);
    EXPECT_TRUE(onWgs["summary"]["DatumShift"].is_null());
    EXPECT_TRUE(onWgs["summary"]["DatumShiftWarning"].is_null());

    // The log ends with the warning when a zone is given, and is as before without one.
    const TCliRun log = RunPoints({"compute", loop, "--log"});
    const TCliRun zonedLog = RunPoints({"compute", loop, "--log", "--zone", "47"});
    ASSERT_EQ(zonedLog.Status, 0) << zonedLog.Err;
    EXPECT_EQ(zonedLog.Out, log.Out + "Warning: " + warning + "\n");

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

        // The other commands that compute take the zone's hemisphere too: the
        // workbook's summary, here its CSV, names the southern latitude.
        const std::string csv = OutPath(".csv");
        const TCliRun exported =
            RunPoints({"export", c.path, csv, "--utm-elevation", "0", "--datum", "1", "--zone", c.zone});
        ASSERT_EQ(exported.Status, 0) << exported.Err;
        std::ifstream in(csv, std::ios::binary);
        const std::string sheet((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(sheet.find("Mean Latitude = 13\u00B03"), std::string::npos);
        EXPECT_EQ(sheet.find("\"\"S\"") != std::string::npos, c.south);
        std::filesystem::remove(csv);
    }
    std::filesystem::remove(south);
}

// A PROJ database that is missing or damaged: one line naming the PROJ data
// folder, none of PROJ's own log on standard error, and no file that names a
// conversion. Each run is a child process, so that PROJ reads PROJ_DATA
// afresh and its log (written straight to descriptor 2) can be caught.
TEST(PointsCommand, ABrokenProjDatabaseIsOneMessageNamingTheDataFolder) {
    namespace fs = std::filesystem;
    const std::string root = testing::TempDir() + "tess_broken_proj";
    fs::remove_all(root);
    const std::string empty = root + "/empty", garbage = root + "/garbage", cut = root + "/cut";
    for (const std::string &folder : {empty, garbage, cut})
        fs::create_directories(folder);
    std::ofstream(garbage + "/proj.db") << "not a database";
    std::vector<std::string> folders = {empty, garbage};
    for (const char *installed : {"/usr/share/proj/proj.db", "/usr/local/share/proj/proj.db"}) {
        if (fs::exists(installed)) {
            // The first 64 KiB of the real database: its header, not its tables.
            std::ifstream in(installed, std::ios::binary);
            std::string head(65536, '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            std::ofstream(cut + "/proj.db", std::ios::binary) << head;
            folders.push_back(cut);
            break;
        }
    }
    const std::string table = Example("link-traverse.txt");
    const std::vector<std::vector<std::string>> options = {
        {"--format", "landxml"},
        {"--format", "geojson"},
        {"--format", "kml", "--datum-shift", "206,837,295"},
        {"--format", "landxml", "--datum-shift", "EPSG:1304"},
    };
    for (const std::string &folder : folders) {
        for (const std::vector<std::string> &extra : options) {
            SCOPED_TRACE(folder + " " + extra[1] + " " + (extra.size() > 2 ? extra[3] : ""));
            const std::string out = root + "/out." + extra[1], raw = root + "/raw.txt",
                              said = root + "/said.txt";
            fs::remove(out);
            std::vector<std::string> args = {"points", table, out, "--utm-scale", "0.9996", "--zone", "47N"};
            args.insert(args.end(), extra.begin(), extra.end());
            const pid_t child = fork();
            if (child == 0) {
                alarm(60);
                setenv("PROJ_DATA", folder.c_str(), 1);
                unsetenv("PROJ_LIB");
                const int fd = open(raw.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(fd, 2);
                std::ostringstream sink, err;
                const int status = RunCommandLine(args, sink, err);
                std::ofstream(said) << err.str();
                _exit(status);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 1);
            std::ifstream rawIn(raw), saidIn(said);
            const std::string rawText((std::istreambuf_iterator<char>(rawIn)), {});
            const std::string message((std::istreambuf_iterator<char>(saidIn)), {});
            EXPECT_EQ(rawText, "");
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
            EXPECT_NE(message.find("PROJ data folder " + folder + " (PROJ_DATA)"), std::string::npos)
                << message;
            EXPECT_EQ(message.find("Unknown error"), std::string::npos) << message;
            EXPECT_FALSE(fs::exists(out));
        }
    }
    fs::remove_all(root);
}
