// The plot and dxf commands of the command line.
#include "app/Cli.h"
#include "dxf/PlotDrawing.h"
#include "files/TraverseFile.h"
#include "grid/model/TravTable.h"
#include "tests/dxf/DxfTestSupport.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

using tess::test::InChild;

#if !defined(__SANITIZE_ADDRESS__)
// The address space the process holds now, in bytes.
std::size_t AddressSpace() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmSize:") {
            std::size_t kib = 0;
            status >> kib;
            return kib << 10;
        }
    return 0;
}
#endif

// Polylines of one half circle each on a 100 m segment, n of them.
std::string HalfCircles(std::size_t n) {
    const std::string polyline = tess::dxf::test::Groups(
        {{0, "LWPOLYLINE"}, {8, "L1"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "100"}, {20, "0"}});
    std::string entities;
    entities.reserve(n * polyline.size());
    for (std::size_t i = 0; i < n; ++i)
        entities += polyline;
    return tess::dxf::test::File("", entities);
}

} // namespace

// A drawing that cannot be held, beyond the points bound or beyond the
// memory, ends the read with one message and status 1: no outline of a part
// of it, nothing written.
TEST(DxfCommands, ADrawingTooLargeToHoldIsOneMessageAndStatusOne) {
    const std::string big = Temp(".dxf"), copy = Temp("-copy.dxf");
    std::remove(copy.c_str());
    const std::size_t perPolyline =
        tess::dxf::LwpolylinePoints({{0, 0, 0}, {100, 0, 0}}, {1.0, 0.0}, false, 0.0).size();
    const std::size_t bound = static_cast<std::size_t>(tess::dxf::kMaxDrawingPoints) / perPolyline;
#if !defined(__SANITIZE_ADDRESS__)
    {
        // Within the bound, but with 16 MiB of memory to spare: the read runs
        // out of memory at some entity, and ends there. What the heap holds
        // free from earlier tests is taken up first, with the rest of the
        // limit, and 16 MiB of that given back.
        std::ofstream(big, std::ios::binary) << HalfCircles(bound - 1);
        const std::string errPath = Temp("-err.txt");
        const int status = InChild([&] {
            rlimit memory{};
            memory.rlim_cur = memory.rlim_max = AddressSpace() + (32u << 20);
            setrlimit(RLIMIT_AS, &memory);
            std::vector<void *> ballast;
            ballast.reserve(1u << 20);
            constexpr std::size_t kPiece = 64u << 10;
            while (ballast.size() < ballast.capacity())
                if (void *piece = std::malloc(kPiece))
                    ballast.push_back(std::memset(piece, 1, kPiece));
                else
                    break;
            for (std::size_t i = 0; i < (16u << 20) / kPiece && !ballast.empty(); ++i) {
                std::free(ballast.back());
                ballast.pop_back();
            }
            const Result limited = RunCli({"dxf", big, "--write", copy});
            std::ofstream(errPath, std::ios::binary) << limited.err << "--\n" << limited.out;
            return limited.status;
        });
        EXPECT_EQ(status, 1);
        std::ifstream in(errPath, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "tessarovinda: DXF Read Error: Not enough memory to read the drawing\n--\n");
        EXPECT_FALSE(std::ifstream(copy).good());
        std::remove(errPath.c_str());
        // With the memory it needs, the same drawing reads whole.
        const Result whole = RunCli({"dxf", big});
        EXPECT_EQ(whole.status, 0) << whole.err;
        EXPECT_EQ(whole.err, "");
    }
#endif
    std::ofstream(big, std::ios::binary) << HalfCircles(bound + 1);
    const Result r = RunCli({"dxf", big, "--write", copy});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tessarovinda: DXF Read Error: The drawing holds more than 4000000 points, the most "
                     "this program reads of a drawing\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::ifstream(copy).good());
    std::remove(big.c_str());
}

// A valid drawing of an ENTITIES section alone succeeds without a word, with
// extents from its entities and nothing listed as skipped.
TEST(DxfCommands, AMinimalDrawingReadsWithoutAWord) {
    const std::string path = Temp(".dxf");
    std::ofstream(path, std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\n0\n10\n1000000\n20\n1000000\n11\n1000010\n21\n1000020\n"
           "0\nENDSEC\n0\nEOF\n";
    const Result r = RunCli({"dxf", path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Extents\n  min 1000000.000 1000000.000 0.000\n  max 1000010.000 1000020.000 0.000\n"
                         "Skipped\n"),
              std::string::npos)
        << r.out;
    std::remove(path.c_str());
}
