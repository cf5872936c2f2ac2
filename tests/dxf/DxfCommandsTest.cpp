// The plot and dxf commands of the command line.
#include "app/Cli.h"
#include "dxf/PlotDrawing.h"
#include "files/TraverseFile.h"
#include "grid/model/TravTable.h"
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

TEST(DxfCommands, AStationNameWritesNoGroupsIntoThePlot) {
    // A document's station name that carries DXF groups after its line
    // breaks: the plot has the layers and entities of the same traverse
    // with a plain name, and the label the name with its breaks as spaces
    // (the text after the first LF, as older files mean it).
    const std::string table =
        "P\t\t\t\t1000\t1000\n\t\nQ\t270\t\t\t1000\t1100\n\t\t\t100.02\nT1\t90\n"
        "\t\t\t100.01\nT2\t90\n\t\t\t100\nY\t270\t\t\t1000\t1200\n\t\nZ\t\t\t\t1000\t1300\n";
    const struct {
        const char *what;
        std::string name, label;
    } cases[] = {
        {"plain", "T1", "T1"},
        {"groups after CR LF",
         "T1\r\n0\r\nLAYER\r\n2\r\nEVIL\r\n0\r\nLINE\r\n8\r\nEVIL\r\n11\r\n99999\r\n21\r\n99999",
         "0 LAYER 2 EVIL 0 LINE 8 EVIL 11 99999 21 99999"},
        {"groups after CR", "T1\r0\rLINE\r8\rEVIL\r11\r99999", "T1 0 LINE 8 EVIL 11 99999"},
        {"terminal escapes", "T1\x1b[31m\a", "T1 [31m"},
        {"Thai", "หมุด ก1", "หมุด ก1"},
    };
    const std::string doc = Temp(".trv"), plot = Temp(".dxf");
    std::string plainAudit;
    for (const auto &c : cases) {
        TTravTable t;
        t.FillUnselectedCell();
        ASSERT_TRUE(t.LoadText(table));
        std::vector<std::string> rows = t.GetRowStrings();
        rows[4] = c.name + rows[4].substr(2);
        TBlockFileReadWrite file(doc);
        file.AssignLineStrings(rows);
        ASSERT_TRUE(file.WriteTraverseFile()) << file.SaveError.Message();

        const Result p =
            RunCli({"plot", doc, "--dxf", plot, "--base", Source("resources/Drawing_bm_tbm.dxf")});
        ASSERT_EQ(p.status, 0) << c.what << p.err;
        const Result d = RunCli({"dxf", plot});
        EXPECT_EQ(d.status, 0) << c.what << d.err;
        EXPECT_EQ(d.err, "") << c.what;

        std::string audit = dxf::test::EzdxfOracle("audit '" + plot + "'");
        if (plainAudit.empty())
            plainAudit = audit;
        EXPECT_EQ(audit, plainAudit) << c.what;
        const std::string labels = dxf::test::EzdxfOracle("layer '" + plot + "' " + dxf::kLabelLayer);
        EXPECT_NE(labels.find("TEXT \"" + c.label + "\"\n"), std::string::npos) << c.what << "\n" << labels;
    }
    std::remove(doc.c_str());
    std::remove(plot.c_str());
}
