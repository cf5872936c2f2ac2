// The network command: one traverse adjusted as a network equals compute's
// least squares; traverses sharing stations become one network; the JSON
// fields; gama-local export read back; a gross error named; refusals.
#include "app/Cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace tess;

namespace {

// Runs the network command inside the test process and checks its adjustment against results
// reached another way: compute's least squares, the same network exported and read back, or
// changes made on purpose to a small spur traverse. Json and RunCli carry each run, PointNamed
// finds a station in the result, and Temp holds the files one run leaves for the next. The
// remaining tests check the refusals by exit status and, for bad input, by the exact message.
struct TRun {
    int Status;
    std::string Out, Err;
};

TRun RunCli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// The arguments are taken by value because the command name and --json are added to them. After a
// failed run the result is a null value, and looking up a key in a const null throws, so the
// calling test stops there.
nlohmann::json Json(std::vector<std::string> args) {
    args.insert(args.begin(), "network");
    args.push_back("--json");
    const TRun run = RunCli(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    return run.Status == 0 ? nlohmann::json::parse(run.Out) : nlohmann::json{};
}

// The path starts from the source directory set by the build, so the tests do not depend on the
// directory they are run in.
std::string Example(const char *name) {
    return std::string(TESS_SOURCE_DIR) + "/examples/" + name;
}

// Without content nothing is written and an existing file stays as it is. Tests use this to name
// an output file or to get the path of a file written earlier in the same test.
std::string Temp(const std::string &name, const std::string &content = {}) {
    const std::string path = testing::TempDir() + "tess_network_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    if (!content.empty())
        std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The result points into doc, so doc must outlive it and must not be a temporary. A name that is
// absent gives nullptr, which callers assert against before they dereference.
const nlohmann::json *PointNamed(const nlohmann::json &doc, const std::string &name) {
    for (const auto &p : doc["Points"])
        if (p["Name"] == name)
            return &p;
    return nullptr;
}

// A spur from the link traverse's closing pair to a new station X and on to
// T4: X is fixed by the spur alone only with T4, which the first traverse
// holds.
const char *const kSpur = "BM4\t\t\t\t1521547.423\t672744.286\n\t\n"
                          "BM3\t150.2018\t\t\t1521233.345\t672480.743\n\t\t\t227.031\n"
                          "X\t227.1038\n\t\t\t229.859\nT4\n";

TEST(NetworkCommand, OneTraverseEqualsComputesLeastSquares) {
    for (const char *example : {"link-traverse.txt", "closed-loop.txt", "textbook-loop.txt"}) {
        SCOPED_TRACE(example);
        const nlohmann::json net = Json({Example(example)});
        const TRun compute = RunCli({"compute", Example(example), "--json", "--method", "least-squares"});
        ASSERT_EQ(compute.Status, 0) << compute.Err;
        const nlohmann::json ls = nlohmann::json::parse(compute.Out);
        EXPECT_EQ(net["Summary"]["DegreesOfFreedom"], ls["summary"]["DegreesOfFreedom"]);
        // The tolerance is relative, a thousandth of compute's value, so that it suits each
        // example whatever the size of its variance factor.
        EXPECT_NEAR(net["Summary"]["VarianceFactor"].get<double>(), ls["summary"]["VarianceFactor"].get<double>(),
                    1e-3 * ls["summary"]["VarianceFactor"].get<double>());
        EXPECT_EQ(net["Summary"]["Datum"], "fixed");
        int compared = 0;
        for (const auto &item : ls["items"]) {
            // Compute's list also holds items other than stations, and stations without
            // coordinates have nothing to compare.
            if (item["kind"] != "station" || !item["HasCoor"].get<bool>())
                continue;
            const nlohmann::json *p = PointNamed(net, item["Name"]);
            ASSERT_NE(p, nullptr) << item["Name"];
            EXPECT_NEAR((*p)["Northing"].get<double>(), item["Northing"].get<double>(), 1e-5);
            EXPECT_NEAR((*p)["Easting"].get<double>(), item["Easting"].get<double>(), 1e-5);
            EXPECT_EQ((*p)["Fixed"].get<bool>(), item["HasFixedCoor"].get<bool>());
            // Compute gives null where it has no sigma, and get<double>() would throw on it.
            if (!item["SigmaNorthing"].is_null()) {
                EXPECT_NEAR((*p)["SigmaNorthing"].get<double>(), item["SigmaNorthing"].get<double>(),
                            1e-3 * item["SigmaNorthing"].get<double>());
            }
            ++compared;
        }
        // Without this count the loop would also pass if it skipped every item. At least four
        // stations must have been compared.
        EXPECT_GT(compared, 3);
    }
}

TEST(NetworkCommand, TraversesSharingStationsAreOneNetwork) {
    const std::string spur = Temp("spur.txt", kSpur);
    const nlohmann::json alone = Json({Example("link-traverse.txt")});
    const nlohmann::json both = Json({Example("link-traverse.txt"), spur});
    // One point per name: BM3, BM4 and T4 shared, X new.
    EXPECT_EQ(both["Points"].size(), alone["Points"].size() + 1);
    // Asserted here because X is dereferenced further down without another check.
    ASSERT_NE(PointNamed(both, "X"), nullptr);
    // The spur's two angles and two distances less X's two coordinates.
    EXPECT_EQ(both["Summary"]["DegreesOfFreedom"].get<int>(), alone["Summary"]["DegreesOfFreedom"].get<int>() + 2);
    for (const char *key : {"Success", "Points", "Observations", "RelativeEllipses", "Summary"})
        EXPECT_TRUE(both.contains(key)) << key;
    const nlohmann::json &o = both["Observations"][0];
    for (const char *key : {"Kind", "At", "From", "To", "Observed", "Adjusted", "Residual", "SigmaResidual",
                            "Standardised", "Redundancy", "MDB", "Outlier"})
        EXPECT_TRUE(o.contains(key)) << key;
    const nlohmann::json &p = *PointNamed(both, "X");
    for (const char *key : {"Name", "Fixed", "Northing", "Easting", "SigmaNorthing", "SigmaEasting", "EllipseMajor",
                            "EllipseMinor", "EllipseAzimuth", "ConfidenceMajor", "ConfidenceMinor"})
        EXPECT_TRUE(p.contains(key)) << key;
    // 2.4477 is the square root of -2 ln 0.05, the factor that widens a standard ellipse in two
    // dimensions to 95 % confidence. A semi-axis of 10 mm becomes 24.5 mm.
    EXPECT_NEAR(p["ConfidenceMajor"].get<double>(), 2.4477 * p["EllipseMajor"].get<double>(),
                1e-4 * p["EllipseMajor"].get<double>());
    // No precision was asked for in this run, so there is no verdict, which is null and not false.
    for (const auto &e : both["RelativeEllipses"])
        EXPECT_TRUE(e["Passed"].is_null());
    // The first figure is in millimetres: 20 mm here, which every pair meets, against 0.001 mm in
    // the strict run below.
    const nlohmann::json tested = Json({Example("link-traverse.txt"), spur, "--relative-precision", "20,50"});
    for (const auto &e : tested["RelativeEllipses"])
        EXPECT_TRUE(e["Passed"].get<bool>());
    // A 1 µm allowance fails every pair.
    const nlohmann::json strict = Json({Example("link-traverse.txt"), spur, "--relative-precision", "0.001,0"});
    for (const auto &e : strict["RelativeEllipses"])
        EXPECT_FALSE(e["Passed"].get<bool>());
}

TEST(NetworkCommand, AGrossErrorIsNamedAsTheSuspectedOutlier) {
    // The spur's last distance 0.15 m long.
    std::string spur = kSpur;
    // Both texts have seven characters, and 230.009 - 229.859 = 0.150 m. Should kSpur lose this
    // distance, find returns npos and replace throws, so the test cannot go on with an unchanged
    // spur.
    spur.replace(spur.find("229.859"), 7, "230.009");
    const nlohmann::json doc = Json({Example("link-traverse.txt"), Temp("spur.txt", spur)});
    ASSERT_TRUE(doc["Summary"]["SuspectedOutlier"].is_number());
    // SuspectedOutlier is an index into Observations, so it has to be a number before it is used
    // here.
    const nlohmann::json &o = doc["Observations"][doc["Summary"]["SuspectedOutlier"].get<int>()];
    EXPECT_TRUE(o["Outlier"].get<bool>());
    EXPECT_EQ(o["Kind"], "distance");
    // 3.29 is the two-sided limit of the normal distribution at 0.1 %. The sign only tells the
    // direction of the residual, hence the absolute value.
    EXPECT_GT(std::abs(o["Standardised"].get<double>()), 3.29);
    // Temp without content returns the path of the altered spur written above, so the text report
    // is made from the same network.
    const TRun text = RunCli({"network", Example("link-traverse.txt"), Temp("spur.txt")});
    EXPECT_NE(text.Out.find("  Suspected outlier : distance"), std::string::npos) << text.Out;
}

TEST(NetworkCommand, AnExportedGamaDocumentAdjustsAlike) {
    const std::string spur = Temp("spur.txt", kSpur);
    const std::string gkf = Temp("net.xml");
    const nlohmann::json direct = Json({Example("link-traverse.txt"), spur, "--export-gama", gkf});
    const nlohmann::json back = Json({gkf});
    // With equal counts, finding each direct point among those read back is enough; no search the
    // other way is needed.
    ASSERT_EQ(direct["Points"].size(), back["Points"].size());
    for (const auto &p : direct["Points"]) {
        const nlohmann::json *q = PointNamed(back, p["Name"]);
        ASSERT_NE(q, nullptr);
        EXPECT_NEAR((*q)["Northing"].get<double>(), p["Northing"].get<double>(), 1e-5);
        EXPECT_NEAR((*q)["Easting"].get<double>(), p["Easting"].get<double>(), 1e-5);
        // Where sigma is zero the relative part of the tolerance vanishes, and the 1e-9 leaves
        // room for rounding.
        EXPECT_NEAR((*q)["SigmaEasting"].get<double>(), p["SigmaEasting"].get<double>(),
                    1e-3 * p["SigmaEasting"].get<double>() + 1e-9);
    }
    EXPECT_EQ(direct["Summary"]["DegreesOfFreedom"], back["Summary"]["DegreesOfFreedom"]);
    // Held no more, the backsight BM1 is seen by one angle only.
    const TRun loose = RunCli({"network", gkf, "--free"});
    EXPECT_EQ(loose.Status, 1);
    EXPECT_EQ(loose.Err, "tessarovinda: the network cannot be adjusted: the observations do not fix the point "
                         "\"BM1\".\n");
    // A loop with every angle is a free network of its own.
    const nlohmann::json free = Json({Example("closed-loop.txt"), "--free"});
    EXPECT_EQ(free["Summary"]["Datum"], "free");
    // In a free network no point is held, not even those the input gives as fixed.
    for (const auto &p : free["Points"])
        EXPECT_FALSE(p["Fixed"].get<bool>());
    EXPECT_EQ(free["Summary"]["DegreesOfFreedom"].get<int>(), 2);
}

TEST(NetworkCommand, RefusesWithOneMessage) {
    std::string moved = kSpur;
    // Only the northing of BM4 changes, by 1521547.425 - 1521547.423 = 0.002 m, which is the
    // 0.0020 m in the message.
    moved.replace(moved.find("1521547.423"), 11, "1521547.425");
    const std::string spur = Temp("moved.txt", moved);
    // In the last case point 2 has two unknown coordinates and a single distance of 5 from point
    // 1, so it could lie anywhere on a circle and the adjustment must be refused.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"network", Example("link-traverse.txt"), spur}, 1,
         "tessarovinda: the point \"BM4\" is fixed 0.0020 m apart by " + Example("link-traverse.txt") + " and " +
             spur + "\n"},
        {{"network", Temp("plain.xml", "<traverse/>")}, 1,
         "tessarovinda: " + Temp("plain.xml") + ": XML that is neither a gama-local document nor a LandXML survey\n"},
        {{"network", Temp("lone.gkf", "<gama-local><network><points-observations><point id=\"1\" x=\"0\" y=\"0\" "
                                      "fix=\"xy\"/><point id=\"2\" adj=\"xy\"/><obs from=\"1\"><distance to=\"2\" "
                                      "val=\"5\"/></obs></points-observations></network></gama-local>")},
         1, "tessarovinda: the network cannot be adjusted: the observations do not fix the point \"2\".\n"},
    };
    for (const Case &c : cases) {
        const TRun run = RunCli(c.args);
        EXPECT_EQ(run.Status, c.status) << c.args.back();
        // The whole of standard error is compared, so a second message or a missing newline fails
        // too.
        EXPECT_EQ(run.Err, c.message);
        EXPECT_TRUE(run.Out.empty());
    }
    // Wrong use of the command line gives status 2, apart from the status 1 of refused input: no
    // file at all, or an option value out of range. Only the status is checked here, not the
    // wording.
    for (const std::vector<std::string> &usage : std::vector<std::vector<std::string>>{
             {"network"}, {"network", Example("link-traverse.txt"), "--confidence", "2"},
             {"network", Example("link-traverse.txt"), "--sigma-direction", "0"}}) {
        const TRun run = RunCli(usage);
        EXPECT_EQ(run.Status, 2) << usage.back();
    }
}

} // namespace
