// network --dxf read by ezdxf: the five layers, one line per observed pair,
// BM for held and TBM for free points at their adjusted coordinates, and
// each ellipse's axes and azimuth as the adjustment gives them, magnified by
// the factor the drawing states.
#include "app/Cli.h"
#include "tests/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

using namespace tess;

namespace {

// Builds a path in the test temp folder that carries the running test's name, so tests using the
// same file name do not collide. It reads current_test_info, so call it from inside a running
// test. With no content it just hands back a free path for output.
std::string Temp(const std::string &name, const std::string &content = {}) {
    const std::string path = testing::TempDir() + "tess_network_drawing_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    // The network test asks for the same name in each pass of its loop, so the drawing of the pass
    // before has to go first, or a run that wrote nothing would be checked against it.
    std::remove(path.c_str());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before its path is returned.
    if (!content.empty())
        std::ofstream(path, std::ios::binary) << content;
    return path;
}

// A second input table that meets the link traverse at BM3, BM4 and T4 and adds one point, X. The
// side BM4 to BM3 is in both tables, which gives the test a pair observed more than once.
const char *const kSpur = "BM4\t\t\t\t1521547.423\t672744.286\n\t\n"
                          "BM3\t150.2018\t\t\t1521233.345\t672480.743\n\t\t\t227.031\n"
                          "X\t227.1038\n\t\t\t229.859\nT4\n";

// A final newline yields no empty last line, and empty text yields no lines.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Easting in x and northing in y, for outline vertices and for network points alike.
struct TVertex {
    double x, y;
};

// Returns the closed polylines of one layer in the order the oracle prints them. An open polyline
// is skipped, so it shows up as a wrong outline count.
std::vector<std::vector<TVertex>> Polylines(const std::string &path, const char *layer) {
    std::vector<std::vector<TVertex>> outlines;
    for (const std::string &line : Lines(dxf::test::EzdxfOracle("layer '" + path + "' " + layer))) {
        if (line.rfind("POLYLINE closed=1", 0) != 0)
            continue;
        // "POLYLINE closed=1" is 17 characters long; the blank left in front of the first vertex
        // is skipped by the extraction below.
        std::istringstream in(line.substr(17));
        std::vector<TVertex> vertices;
        for (std::string xy; in >> xy;)
            vertices.push_back({std::stod(xy.substr(0, xy.find(','))), std::stod(xy.substr(xy.find(',') + 1))});
        outlines.push_back(std::move(vertices));
    }
    return outlines;
}

// Centre, semi-axes and azimuth of the major axis (degrees, [0, 180)) of an
// outline whose vertices include the ends of both axes.
struct TAxes {
    // The start values are inverted so that the first vertex replaces both radii.
    double x = 0, y = 0, major = 0, minor = 1e300, azimuthDeg = 0;
};

// Takes the mean of the vertices as centre, then the farthest and nearest vertex as the axis ends.
// The mean is the centre only if the vertices lie evenly around it: a repeated closing vertex
// would pull it aside.
TAxes AxesOf(const std::vector<TVertex> &outline) {
    TAxes a;
    for (const TVertex &v : outline)
        a.x += v.x / outline.size(), a.y += v.y / outline.size();
    for (const TVertex &v : outline) {
        const double r = std::hypot(v.x - a.x, v.y - a.y);
        if (r > a.major) {
            a.major = r;
            // Easting goes first into atan2, so the angle runs clockwise from north. Either end of
            // the axis gives the same result: a tip to the south-west is -135, then 225, then 45
            // degrees.
            a.azimuthDeg = std::fmod(std::atan2(v.x - a.x, v.y - a.y) * 180.0 / std::numbers::pi + 360.0, 180.0);
        }
        a.minor = std::min(a.minor, r);
    }
    return a;
}

// Difference of two axis directions, which repeat after 180 degrees: 179.98 and 0.01 differ by
// 179.97 and so are 0.03 apart.
double AngleApartDeg(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

// Runs the command with --json and --dxf together, then compares what ezdxf finds in the drawing
// with the numbers the same run printed.
TEST(NetworkDrawing, EzdxfReadsTheNetworkAsAdjusted) {
    struct TCase {
        std::vector<std::string> inputs, options;
        // What the options should lead to: no held point, a layer of relative ellipses, and
        // confidence axes in place of standard ones. Keep them in step with the options of the
        // case.
        bool free, relative, confidence;
    };
    const std::string link = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    const std::string spur = Temp("spur.txt", kSpur);
    const TCase cases[] = {
        {{link, spur}, {}, false, false, false},
        {{link, spur}, {"--relative-ellipses"}, false, true, false},
        {{std::string(TESS_SOURCE_DIR) + "/examples/closed-loop.txt"},
         {"--free", "--confidence-ellipses", "--relative-ellipses"},
         true,
         true,
         true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const std::string path = Temp("network.dxf");
        std::vector<std::string> args{"network", "--json", "--dxf", path, "--base",
                                      std::string(TESS_SOURCE_DIR) + "/resources/Drawing_bm_tbm.dxf"};
        args.insert(args.end(), c.inputs.begin(), c.inputs.end());
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::ostringstream out, err;
        ASSERT_EQ(RunCommandLine(args, out, err), 0) << err.str();
        const nlohmann::json doc = nlohmann::json::parse(out.str());
        const nlohmann::json &points = doc["Points"];

        const std::string audit = dxf::test::EzdxfOracle("audit '" + path + "'");
        EXPECT_EQ(audit.rfind("errors=0 ", 0), 0u) << audit;
        for (const char *layer : {"Network_Line", "Network_Point", "Network_Label", "Network_Ellipse"})
            EXPECT_NE(audit.find(layer), std::string::npos) << layer;
        EXPECT_EQ(audit.find("Network_RelativeEllipse") != std::string::npos, c.relative) << audit;

        // One line per observed pair, however often and whichever way it
        // was observed; an angle observes both its sides.
        std::set<std::pair<std::string, std::string>> pairs;
        // minmax sorts the two names, so A to B and B to A become one entry.
        auto pair = [&](std::string a, std::string b) { pairs.insert(std::minmax(a, b)); };
        for (const auto &o : doc["Observations"]) {
            pair(o["At"], o["To"]);
            if (o["Kind"] == "angle")
                pair(o["At"], o["From"]);
        }
        int lines = 0;
        for (const std::string &line : Lines(dxf::test::EzdxfOracle("places '" + path + "' Network_Line")))
            lines += line.rfind("LINE ", 0) == 0;
        EXPECT_EQ(lines, static_cast<int>(pairs.size()));

        // BM for a held point, TBM for a free one, each with its name.
        int bm = 0, tbm = 0, held = 0, named = 0;
        std::set<std::string> names;
        for (const auto &p : points) {
            held += p["Fixed"].get<bool>();
            names.insert(p["Name"].get<std::string>());
        }
        EXPECT_EQ(held == 0, c.free);
        for (const std::string &line : Lines(dxf::test::EzdxfOracle("names '" + path + "'"))) {
            bm += line == "INSERT Network_Point BM";
            tbm += line == "INSERT Network_Point TBM";
            // The prefix up to the opening quote is 20 characters, and 21 with the closing quote:
            // a 23-character line for T4 leaves the two characters of the name.
            if (line.rfind("TEXT Network_Label \"", 0) == 0)
                named += names.count(line.substr(20, line.size() - 21));
        }
        EXPECT_EQ(bm, held);
        EXPECT_EQ(tbm, static_cast<int>(points.size()) - held);
        EXPECT_EQ(named, static_cast<int>(points.size()));

        // Every symbol at its point's adjusted coordinates.
        std::multiset<std::pair<long long, long long>> inserts;
        for (const std::string &line : Lines(dxf::test::EzdxfOracle("places '" + path + "' Network_Point"))) {
            double x = 0, y = 0;
            if (std::sscanf(line.c_str(), "INSERT %lf,%lf", &x, &y) == 2)
                inserts.insert({std::llround(x * 1000.0), std::llround(y * 1000.0)});
        }
        for (const auto &p : points)
            EXPECT_EQ(inserts.count({std::llround(p["Easting"].get<double>() * 1000.0),
                                     std::llround(p["Northing"].get<double>() * 1000.0)}),
                      1u)
                << p["Name"];

        // The factor as the drawing states it, and each free point's
        // ellipse with its axes times that factor.
        double factor = 0.0;
        for (const std::string &line : Lines(dxf::test::EzdxfOracle("layer '" + path + "' Network_Ellipse"))) {
            const std::size_t x = line.rfind(" x ");
            if (line.rfind("TEXT \"", 0) == 0 && x != std::string::npos) {
                EXPECT_EQ(line.rfind(c.confidence ? "TEXT \"Confidence ellipses (95 %) x " : "TEXT \"Error ellipses x ",
                                     0),
                          0u)
                    << line;
                // In "Error ellipses x 2000" the number starts three characters after the last " x
                // "; stod stops at the closing quote.
                factor = std::stod(line.substr(x + 3));
            }
        }
        ASSERT_GT(factor, 0.0);
        const std::vector<std::vector<TVertex>> ellipses = Polylines(path, "Network_Ellipse");
        EXPECT_EQ(static_cast<int>(ellipses.size()), static_cast<int>(points.size()) - held);
        double largest = 0.0, minE = 1e300, maxE = -1e300, minN = 1e300, maxN = -1e300;
        for (const auto &p : points) {
            minE = std::min(minE, p["Easting"].get<double>()), maxE = std::max(maxE, p["Easting"].get<double>());
            minN = std::min(minN, p["Northing"].get<double>()), maxN = std::max(maxN, p["Northing"].get<double>());
        }
        for (const std::vector<TVertex> &outline : ellipses) {
            const TAxes a = AxesOf(outline);
            // Outlines are matched to points by centre, within 2 mm, so their order in the file
            // does not matter.
            const auto p = std::find_if(points.begin(), points.end(), [&](const nlohmann::json &q) {
                return std::hypot(q["Easting"].get<double>() - a.x, q["Northing"].get<double>() - a.y) < 0.002;
            });
            ASSERT_NE(p, points.end()) << a.x << " " << a.y;
            const double major = (*p)[c.confidence ? "ConfidenceMajor" : "EllipseMajor"].get<double>();
            const double minor = (*p)[c.confidence ? "ConfidenceMinor" : "EllipseMinor"].get<double>();
            EXPECT_NEAR(a.major, major * factor, 0.002) << (*p)["Name"];
            EXPECT_NEAR(a.minor, minor * factor, 0.002) << (*p)["Name"];
            // The direction of a nearly round ellipse is decided by the millimetre rounding of its
            // vertices, so azimuths are compared only where the axes differ by more than 1 %.
            if (major > minor * 1.01) {
                EXPECT_LT(AngleApartDeg(a.azimuthDeg, (*p)["EllipseAzimuth"].get<double>()), 0.05) << (*p)["Name"];
            }
            largest = std::max(largest, a.major);
        }
        // The traverse plot's rule: a round factor that brings the largest
        // shown semi-major axis up to, not past, a twentieth of the plan.
        const double twentieth = std::max(maxE - minE, maxN - minN) / 20.0;
        // The largest axis here covers the point ellipses alone; with relative ellipses drawn too,
        // one of those may be the largest shown.
        if (!c.relative) {
            EXPECT_LE(largest, twentieth * 1.0001);
            // Round figures step 1, 2, 5, 10, and the widest step is 2.5: an ideal factor of 4.9
            // drops to 2, which still leaves the axis above a 2.5th of the limit.
            EXPECT_GT(largest * 2.5, twentieth);
        }

        const std::vector<std::vector<TVertex>> relative = Polylines(path, "Network_RelativeEllipse");
        EXPECT_EQ(relative.size(), c.relative ? doc["RelativeEllipses"].size() : 0u);
        std::map<std::string, TVertex> at;
        for (const auto &p : points)
            at[p["Name"].get<std::string>()] = {p["Easting"].get<double>(), p["Northing"].get<double>()};
        for (const std::vector<TVertex> &outline : relative) {
            const TAxes a = AxesOf(outline);
            const nlohmann::json *found = nullptr;
            for (const nlohmann::json &r : doc["RelativeEllipses"]) {
                const TVertex &from = at[r["From"].get<std::string>()], &to = at[r["To"].get<std::string>()];
                // A relative ellipse sits midway between its two points, and that is how its JSON
                // entry is found.
                if (std::hypot((from.x + to.x) / 2.0 - a.x, (from.y + to.y) / 2.0 - a.y) < 0.002)
                    found = &r;
            }
            ASSERT_NE(found, nullptr) << a.x << " " << a.y;
            // Relative axes are reported as standard ones, so the 95 % scale for two dimensions is
            // applied here: the root of -2 ln 0.05, about 2.448.
            const double scale = c.confidence ? std::sqrt(-2.0 * std::log(0.05)) : 1.0;
            EXPECT_NEAR(a.major, (*found)["Major"].get<double>() * scale * factor, 0.002);
            EXPECT_NEAR(a.minor, (*found)["Minor"].get<double>() * scale * factor, 0.002);
        }
    }
}

} // namespace
