// network --points read back by readers of their own (csv, ElementTree, and
// PROJ's cs2cs taking GeoJSON's and KML's latitudes back to the grid), and
// what the output options refuse.
#include "app/Cli.h"

#include <QImage>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using namespace tess;

namespace {

struct TRun {
    int Status;
    std::string Out, Err;
};

TRun RunCli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Temp(const std::string &name, const std::string &content = {}) {
    const std::string path = testing::TempDir() + "tess_network_outputs_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    std::remove(path.c_str());
    if (!content.empty())
        std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string Tool(const std::string &command) {
    std::string output;
    if (FILE *pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe))
            output += buf;
        pclose(pipe);
    }
    return output;
}

// The link traverse and a spur from its closing pair through a new station
// X to T4: one network of two inputs.
const char *const kSpur = "BM4\t\t\t\t1521547.423\t672744.286\n\t\n"
                          "BM3\t150.2018\t\t\t1521233.345\t672480.743\n\t\t\t227.031\n"
                          "X\t227.1038\n\t\t\t229.859\nT4\n";

std::vector<std::string> Inputs() {
    return {"network", std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt", Temp("spur.txt", kSpur)};
}

TEST(NetworkOutputs, PointFilesHoldEachAdjustedPointOnceAtItsCoordinates) {
    std::vector<std::string> json = Inputs();
    json.push_back("--json");
    const TRun adjusted = RunCli(json);
    ASSERT_EQ(adjusted.Status, 0) << adjusted.Err;
    std::map<std::string, std::pair<double, double>> expected;
    const nlohmann::json doc = nlohmann::json::parse(adjusted.Out);
    for (const auto &p : doc["Points"])
        expected[p["Name"].get<std::string>()] = {p["Northing"].get<double>(), p["Easting"].get<double>()};
    ASSERT_GE(expected.size(), 8u);

    struct TCase {
        const char *file;
        std::vector<std::string> options;
        double toleranceM; // the file's own rounding and, on the Earth, the round trip
    };
    const TCase cases[] = {
        {"points.csv", {}, 0.00005},
        {"points.xml", {}, 0.00005},
        {"points.geojson", {"--zone", "47", "--datum", "1"}, 0.0005},
        {"points.kml", {"--zone", "47N", "--datum", "1"}, 0.0005},
        {"points.txt", {"--format", "csv"}, 0.00005},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string out = Temp(c.file);
        std::vector<std::string> args = Inputs();
        args.insert(args.end(), {"--points", out});
        args.insert(args.end(), c.options.begin(), c.options.end());
        const TRun run = RunCli(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        // The readers know the format by its extension.
        std::string readable = out;
        if (readable.ends_with(".txt")) {
            readable = Temp("points_txt.csv");
            std::ifstream in(out, std::ios::binary);
            std::ofstream(readable, std::ios::binary) << in.rdbuf();
        }
        std::istringstream lines(Tool("/usr/bin/python3 '" + std::string(TESS_SOURCE_DIR) +
                                      "/tests/app/read_network_points.py' '" + readable + "' 47"));
        std::map<std::string, int> seen;
        std::string name;
        double n = 0, e = 0;
        while (lines >> name >> n >> e) {
            ++seen[name];
            ASSERT_TRUE(expected.count(name)) << name;
            EXPECT_NEAR(n, expected[name].first, c.toleranceM) << name;
            EXPECT_NEAR(e, expected[name].second, c.toleranceM) << name;
        }
        EXPECT_EQ(seen.size(), expected.size()) << lines.str();
        for (const auto &[point, times] : seen)
            EXPECT_EQ(times, 1) << point;
    }
}

TEST(NetworkOutputs, ThePictureHasTheSizeAskedAndIsNotBlank) {
    struct TCase {
        std::vector<std::string> options;
        QSize size;
    };
    const TCase cases[] = {{{}, {764, 314}}, {{"--size", "640x480", "--relative-ellipses"}, {640, 480}}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.size.width());
        const std::string png = Temp("network.png");
        std::vector<std::string> args = Inputs();
        args.insert(args.end(), {"--png", png});
        args.insert(args.end(), c.options.begin(), c.options.end());
        const TRun run = RunCli(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), c.size);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 160;
        EXPECT_GT(dark, 200);
    }
}

TEST(NetworkOutputs, OptionsOutOfPlaceAreRefusedBeforeAnythingIsWritten) {
    const std::string dxf = Temp("out.dxf"), png = Temp("out.png"), points = Temp("out.csv");
    struct TCase {
        std::vector<std::string> options;
        const char *message;
    };
    const TCase cases[] = {
        {{"--size", "100x100", "--dxf", dxf}, "--size goes with --png"},
        {{"--base", dxf, "--points", points}, "--base goes with --dxf"},
        {{"--relative-ellipses", "--points", points}, "--relative-ellipses goes with --dxf or --png"},
        {{"--zone", "47", "--dxf", dxf}, "--zone goes with --points"},
        {{"--format", "csv"}, "--format goes with --points"},
        {{"--points", Temp("out.kml"), "--format", "csv"}, "ends in the extension of another format"},
        {{"--points", Temp("out.pts")}, "is not known by its extension"},
        {{"--points", Temp("out.kml")}, "(--zone)"},
        {{"--png", png, "--size", "0x10"}, "--size needs WxH"},
        {{"--dxf", dxf, "--dxf", dxf}, "--dxf is given twice"},
        {{"--points", points, "--zone", "61"}, "--zone is a UTM zone"},
        {{"--points", points, "--a", "6378137"}, "--a and --invf go together with --datum 2"},
    };
    for (const TCase &c : cases) {
        std::vector<std::string> args = Inputs();
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(args.back());
        const TRun run = RunCli(args);
        EXPECT_NE(run.Status, 0);
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
        for (const std::string &path : {dxf, png, points})
            EXPECT_FALSE(std::ifstream(path).good()) << path;
    }
}

} // namespace
