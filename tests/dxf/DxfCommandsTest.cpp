// The plot and dxf commands of the command line.
#include "app/Cli.h"
#include "tests/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

using namespace tess;

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Source(const std::string &relative) {
    return std::string(TESS_SOURCE_DIR) + "/" + relative;
}

std::string Temp(const std::string &name) {
    return testing::TempDir() + "tess_dxfcli_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + name;
}

} // namespace

TEST(DxfCommands, PlotWritesTheDrawingAndDxfReadsItBack) {
    const std::string plot = Temp(".dxf"), copy = Temp("-copy.dxf");
    const Result p = RunCli({"plot", Source("examples/link-traverse.txt"), "--dxf", plot, "--base",
                             Source("resources/Drawing_bm_tbm.dxf")});
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.err, "");

    const Result d = RunCli({"dxf", plot, "--json", "--write", copy});
    ASSERT_EQ(d.status, 0) << d.err;
    const nlohmann::json j = nlohmann::json::parse(d.out);
    std::map<std::string, std::map<std::string, int>> counts;
    for (const auto &layer : j["layers"])
        for (const auto &list : layer["lists"])
            counts[layer["name"]][list["name"]] = list["count"];
    EXPECT_EQ(counts["Traverse_Line"]["Line_"], 8);
    EXPECT_EQ(counts["Traverse_BM"]["Insert_"], 9);
    EXPECT_EQ(counts["Traverse_BM"]["Point_"], 9);
    EXPECT_EQ(counts["0"]["Block_"], 2);
    EXPECT_EQ(j["layers"][0]["colour"], 7);
    EXPECT_GT(j["extents"]["max"][0].get<double>(), 672000.0);

    const Result text = RunCli({"dxf", copy});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  Traverse_BM  (colour 7)\n    Insert_  9\n"), std::string::npos) << text.out;
    std::remove(plot.c_str());
    std::remove(copy.c_str());
}

TEST(DxfCommands, ReaderErrorsGoToStandardErrorWithStatusOne) {
    const std::string bad = Temp(".dxf");
    std::ofstream(bad, std::ios::binary)
        << tess::dxf::test::File("", tess::dxf::test::Groups({{0, "POINT"}, {8, "A"}, {10, "x1"}}));
    const Result r = RunCli({"dxf", bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.err,
        "tessarovinda: DXF read error warning: Invalid Floating point conversion\n  Error occured at or "
        "near line number 40\n");
    EXPECT_NE(r.out.find("Skipped\n"), std::string::npos);
    std::remove(bad.c_str());

    const Result missing = RunCli({"dxf", Temp("-none.dxf")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("DXF Read Error: Cannot open"), std::string::npos);
    EXPECT_EQ(missing.out, ""); // nothing was read, so there is no outline

    // Names from the file reach the terminal escaped.
    const std::string named = Temp(".dxf");
    std::ofstream(named, std::ios::binary)
        << tess::dxf::test::File("", tess::dxf::test::Groups({{0, "POINT"}, {8, "Lay\x1b[31mer"}, {10, "1"},
                                                             {20, "2"}, {30, "0"}}));
    const Result escaped = RunCli({"dxf", named});
    EXPECT_EQ(escaped.status, 0) << escaped.err;
    EXPECT_EQ(escaped.out.find('\x1b'), std::string::npos) << escaped.out;
    EXPECT_NE(escaped.out.find("Lay\\x1B[31mer"), std::string::npos) << escaped.out;
    std::remove(named.c_str());
}

TEST(DxfCommands, Usage) {
    const std::vector<std::vector<std::string>> bad = {
        {"plot", Source("examples/link-traverse.txt")},
        {"plot", Source("examples/link-traverse.txt"), "--dxf"},
        {"plot", Source("examples/link-traverse.txt"), "--dxf", "x.dxf", "--json"},
        {"dxf"},
        {"dxf", "a.dxf", "b.dxf"},
        {"dxf", "a.dxf", "--bogus"},
    };
    for (const auto &args : bad)
        EXPECT_EQ(RunCli(args).status, 2) << args.size();
    const Result nothing = RunCli(
        {"plot", Temp("-none.txt"), "--dxf", Temp(".dxf"), "--base", Source("resources/Drawing_bm_tbm.dxf")});
    EXPECT_EQ(nothing.status, 1); // the input cannot be read
}
