// The network command's field-file inputs and heights: a traverse and a
// generated field file sharing stations adjusted to the known coordinates
// and elevations, a side shot's point, a traverse's heights as compute's
// least squares gives them, and the refusals.
#include "app/Cli.h"
#include "files/field/FieldReduction.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

using namespace tess;
using namespace tess::fieldtest;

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

nlohmann::json Json(std::vector<std::string> args) {
    args.insert(args.begin(), "network");
    args.push_back("--json");
    const TRun run = RunCli(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    return run.Status == 0 ? nlohmann::json::parse(run.Out) : nlohmann::json{};
}

std::string Temp(const std::string &name, const std::string &content = {}) {
    const std::string path = testing::TempDir() + "tess_netfield_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    if (!content.empty())
        std::ofstream(path, std::ios::binary) << content;
    return path;
}

const nlohmann::json *PointNamed(const nlohmann::json &doc, const std::string &name) {
    for (const auto &p : doc["Points"])
        if (p["Name"] == name)
            return &p;
    return nullptr;
}

const TKnownPoint &Known(const std::vector<TKnownPoint> &points, const std::string &name) {
    for (const TKnownPoint &p : points)
        if (p.Name == name)
            return p;
    throw std::runtime_error("no known point " + name);
}

double AzimuthDeg(const TKnownPoint &from, const TKnownPoint &to) {
    const double a = std::atan2(to.Easting - from.Easting, to.Northing - from.Northing) * 180.0 / std::numbers::pi;
    return a < 0.0 ? a + 360.0 : a;
}

double DistanceM(const TKnownPoint &a, const TKnownPoint &b) {
    return std::hypot(a.Northing - b.Northing, a.Easting - b.Easting);
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A second traverse from the field file's control pair 101, 102 over a new
// station 50 to the field file's station 2 (free there, unfixed here): its
// table text, from the known coordinates, the distances to the millimetre as
// a field book holds them (so the network has residuals). heights: the 8th
// field's height differences and 101's elevation.
const TKnownPoint kStation50{"50", 1520760.118, 671455.402, 11.905};

std::string SecondTraverse(bool heights) {
    const std::vector<TKnownPoint> known = KnownLinkTraverse();
    const TKnownPoint &a = Known(known, "101"), &b = Known(known, "102"), &c = kStation50, &d = Known(known, "2");
    auto angle = [](const TKnownPoint &at, const TKnownPoint &from, const TKnownPoint &to) {
        return PackedAngleText(AzimuthDeg(at, to) - AzimuthDeg(at, from));
    };
    auto leg = [&](const TKnownPoint &from, const TKnownPoint &to) {
        std::string line = "\t\t\t" + Fixed(DistanceM(from, to), 3);
        if (heights)
            line += "\t\t\t\t" + Fixed(to.Elevation - from.Elevation, 4);
        return line + "\n";
    };
    std::string text = "101\t\t\t\t" + Fixed(a.Northing, 4) + "\t" + Fixed(a.Easting, 4) +
                       (heights ? "\t\t" + Fixed(a.Elevation, 4) : std::string()) + "\n\t\n";
    text += "102\t" + angle(b, a, c) + "\t\t\t" + Fixed(b.Northing, 4) + "\t" + Fixed(b.Easting, 4) + "\n";
    text += leg(b, c);
    text += "50\t" + angle(c, b, d) + "\n";
    text += leg(c, d);
    return text + "2\n";
}

// The generated field data in each format, with its own control records or
// with the control from --control, adjusted with a traverse that shares its
// stations: every point within 1 mm of where it is known to be, each leg's
// forward and back distances each an observation, the side shot placed by
// its single ray (no redundancy, a σ all the same).
TEST(NetworkFieldInput, FieldFileAndTraverseAdjustToTheKnownCoordinates) {
    using namespace ::fieldsample;
    const std::vector<TKnownPoint> known = KnownLinkTraverse();
    const TFieldData data = GenerateField(known, {});
    TFieldData bare = data;
    bare.Points.clear();
    std::string csv = "point,northing,easting,elevation\n";
    for (const TFieldPoint &p : data.Points)
        csv += p.Name + "," + Fixed(p.Northing, 4) + "," + Fixed(p.Easting, 4) + "," + Fixed(*p.Elevation, 4) + "\n";
    const std::string control = Temp("control.csv", csv);
    const struct Case {
        const char *name;
        std::string text;
        bool control;
    } cases[] = {
        {"job.gsi", WriteGsi(data, TGsiWidth::Gsi16), false},
        {"job.sdr", WriteSdr(data), false},
        {"job.rw5", WriteRw5(data, {TAngle::PackedDms, TLength::UsSurveyFoot, 37.5}), false},
        {"job.xml", WriteLandXml(data, {TAngle::Gon, TLength::Millimetre}), false},
        {"bare.sdr", WriteSdr(bare), true},
    };
    const std::string traverse = Temp("second.txt", SecondTraverse(false));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {Temp(c.name, c.text), traverse};
        if (c.control)
            args.insert(args.end(), {"--control", control});
        const nlohmann::json net = Json(args);
        ASSERT_TRUE(net.contains("Points"));
        std::vector<TKnownPoint> expected = known;
        expected.push_back(kStation50);
        expected.push_back(KnownSideShot());
        for (const TKnownPoint &k : expected) {
            const nlohmann::json *p = PointNamed(net, k.Name);
            ASSERT_NE(p, nullptr) << k.Name;
            EXPECT_NEAR((*p)["Northing"].get<double>(), k.Northing, 1e-3) << k.Name;
            EXPECT_NEAR((*p)["Easting"].get<double>(), k.Easting, 1e-3) << k.Name;
            // The field file's trigonometric heights on its control elevations.
            if (k.Name != kStation50.Name) {
                EXPECT_NEAR((*p)["Height"].get<double>(), k.Elevation, 1e-3) << k.Name;
            }
        }
        for (const char *name : {"101", "102", "103", "104"})
            EXPECT_TRUE((*PointNamed(net, name))["Fixed"].get<bool>()) << name;
        int forward = 0, back = 0;
        for (const auto &o : net["Observations"]) {
            if (o["Kind"] != "distance")
                continue;
            forward += o["At"] == "1" && o["To"] == "2";
            back += o["At"] == "2" && o["To"] == "1";
            if (o["To"] == KnownSideShot().Name) {
                EXPECT_NEAR(o["Redundancy"].get<double>(), 0.0, 1e-9);
            }
        }
        EXPECT_EQ(forward, 1);
        EXPECT_EQ(back, 1);
        const nlohmann::json &side = *PointNamed(net, KnownSideShot().Name);
        EXPECT_GT(net["Summary"]["VarianceFactor"].get<double>(), 1e-4);
        EXPECT_GT(side["SigmaNorthing"].get<double>(), 1e-5);
        EXPECT_GT(side["SigmaEasting"].get<double>(), 1e-5);
        EXPECT_GT(net["Summary"]["DegreesOfFreedom"].get<int>(), 0);
    }
}

TEST(NetworkFieldInput, RefusesAFieldFileWithoutASetup) {
    TFieldData points;
    points.Points.push_back({1, "101", 1521304.512, 671250.118, 12.4, ""});
    points.Points.push_back({2, "102", 1521010.337, 671402.905, 14.12, ""});
    const std::string path = Temp("points.gsi", WriteGsi(points, TGsiWidth::Gsi16));
    const TRun run = RunCli({"network", path});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "tessarovinda: " + path +
                           ": no setup with directions or distances to use in a network: it holds no setup of the "
                           "instrument\n");
    EXPECT_TRUE(run.Out.empty());
}

// The link traverse of the known points with heights (fixed elevations at
// 102 and 103, height differences a few millimetres off): adjusted as a
// network it gives compute's least-squares elevations and their σ.
TEST(NetworkFieldInput, ATraversesHeightsAreComputesLeastSquares) {
    const std::vector<TKnownPoint> k = KnownLinkTraverse();
    auto angle = [](const TKnownPoint &at, const TKnownPoint &from, const TKnownPoint &to) {
        return PackedAngleText(AzimuthDeg(at, to) - AzimuthDeg(at, from));
    };
    const double misfitMm[] = {0.0, 3.0, -4.0, 2.0, 5.0};
    std::string text = "101\t\t\t\t" + Fixed(k[0].Northing, 4) + "\t" + Fixed(k[0].Easting, 4) + "\n\t\n";
    for (std::size_t i = 1; i + 1 < k.size(); ++i) {
        text += k[i].Name + "\t" + angle(k[i], k[i - 1], k[i + 1]);
        if (i == 1 || i + 2 == k.size())
            text += "\t\t\t" + Fixed(k[i].Northing, 4) + "\t" + Fixed(k[i].Easting, 4) + "\t\t" + Fixed(k[i].Elevation, 4);
        text += "\n";
        if (i + 2 == k.size())
            text += "\t\n";
        else
            text += "\t\t\t" + Fixed(DistanceM(k[i], k[i + 1]), 3) + "\t\t\t\t" +
                    Fixed(k[i + 1].Elevation - k[i].Elevation + misfitMm[i] / 1000.0, 4) + "\n";
    }
    text += "104\t\t\t\t" + Fixed(k[6].Northing, 4) + "\t" + Fixed(k[6].Easting, 4) + "\n";
    const std::string path = Temp("heights.txt", text);
    const nlohmann::json net = Json({path});
    const TRun compute = RunCli({"compute", path, "--json", "--method", "least-squares"});
    ASSERT_EQ(compute.Status, 0) << compute.Err;
    const nlohmann::json ls = nlohmann::json::parse(compute.Out);
    ASSERT_TRUE(net["Summary"].contains("Heights"));
    int compared = 0;
    for (const auto &item : ls["items"]) {
        if (item["kind"] != "station" || item["Elevation"].is_null())
            continue;
        const nlohmann::json *p = PointNamed(net, item["Name"]);
        ASSERT_NE(p, nullptr) << item["Name"];
        EXPECT_NEAR((*p)["Height"].get<double>(), item["Elevation"].get<double>(), 1e-4) << item["Name"];
        if (!item["SigmaElevation"].is_null()) {
            EXPECT_NEAR((*p)["SigmaHeight"].get<double>(), item["SigmaElevation"].get<double>(),
                        1e-2 * item["SigmaElevation"].get<double>());
            ++compared;
        }
    }
    EXPECT_EQ(compared, 3); // 1, 2 and 3
}

} // namespace
