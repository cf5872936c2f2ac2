// The command line's options for the heights: the standard deviation of a
// height difference, the vertical closure standard and the UTM reduction from
// the stations' own elevations.
#include "app/Cli.h"
#include "core/UTMReduction.h"
#include "files/TraverseFile.h"
#include "grid/model/TableComputation.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace tess;

namespace {

// Drives the command line in-process with small traverse tables written to temporary files, and
// checks how the height options change what it prints, refuses or stores. One builder makes the
// table from two given elevations and six height differences, so each test can choose its
// misclosure or leave the heights out. The UTM tests compare whole outputs of two runs instead of
// fixed figures, so they depend on the output not naming its input file. The last test goes the
// other way: it generates field data from known elevations, imports it and computes the resulting
// table directly.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Exit status as the tests below use it: 0 for success, 1 for input that cannot be computed, 2 for
// a refused command line.
Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// The link traverse of the examples on the UTM grid, BM2 and BM3 with the
// elevations given and the six legs between them with the height
// differences given (empty texts: none).
std::string LinkTraverse(const std::string &bm2, const std::string &bm3, const std::vector<std::string> &dh) {
    // Station rows and leg rows alternate. The elevation of a station and the height difference of
    // a leg both go in the eighth tab-separated field, and the distance in the fourth. The list of
    // differences must be empty or hold six texts, as it is indexed by leg.
    const char *const stations[] = {"T1\t190.3353", "T2\t182.3043", "T3\t149.0336", "T4\t147.3732",
                                    "T5\t149.5326"};
    const char *const distances[] = {"201.121", "190.139", "231.200", "251.040", "240.707", "192.698"};
    std::string text = "BM1\t\t\t\t1521304.512\t671250.118\n\t\t\n"
                       "BM2\t125.0652\t\t\t1521010.337\t671402.905\t\t" + bm2 + "\n";
    for (int i = 0; i < 6; ++i) {
        text += std::string("\t\t\t") + distances[i] + "\t\t\t\t" + (dh.empty() ? "" : dh[i]) + "\n";
        // Six legs join five new stations: the last leg runs straight into the BM3 row added
        // below.
        if (i < 5)
            text += std::string(stations[i]) + "\n";
    }
    text += "BM3\t202.4046\t\t\t1521233.345\t672480.743\t\t" + bm3 + "\n\t\t\n" +
            "BM4\t\t\t\t1521547.423\t672744.286\n";
    return text;
}

// These add up to 0.990 m, so with 100.000 and 101.000 at the ends the section misses by 1.000 −
// 0.990 = 0.010 m.
const std::vector<std::string> kRise = {"0.412", "-0.315", "1.200", "0.085", "-0.640", "0.248"};

// Owns a table file on disk for the length of a test: the constructor writes it and the destructor
// removes it, also when an ASSERT leaves the test early.
class TableFile {
public:
    // The path carries the running test's name. A test that holds several tables at once must give
    // each its own suffix, or they would overwrite one another.
    explicit TableFile(const std::string &text, const std::string &suffix = "") {
        FPath = testing::TempDir() + "tess_heights_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + suffix + ".txt";
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // command opens the path.
        std::ofstream(FPath, std::ios::binary) << text;
    }
    ~TableFile() { std::remove(FPath.c_str()); }
    const std::string &Path() const { return FPath; }

private:
    std::string FPath;
};

// Matches a whole line, indentation and end included. The very first line of a text is not found,
// as a line break must precede it.
bool HasLine(const std::string &text, const std::string &line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

} // namespace

TEST(CommandLineHeights, TheHeightOptionsReachTheComputation) {
    const TableFile table(LinkTraverse("100.000", "101.000", kRise));
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> lines;
    };
    // The misclosure stays at 0.010 m while the allowance K·√1.306905 moves: 6 mm gives 0.0069 m
    // and fails, 20 mm gives 0.0229 m and passes. The default's 0.014 m agrees with K = 12 mm.
    const std::vector<Case> cases = {
        {{"--method", "least-squares"},
         {"    A-priori standard deviation of a height difference : 5.0 mm + 10.0 ppm",
          "    Vertical section BM2 - BM3 : misclosure = 0.010 m, allowance = 0.014 m, passed."}},
        {{"--method", "least-squares", "--sigma-height", "2,3", "--height-standard", "6"},
         {"    A-priori standard deviation of a height difference : 2.0 mm + 3.0 ppm",
          "    Vertical section BM2 - BM3 : misclosure = 0.010 m, allowance = 0.007 m, failed."}},
        {{"--height-standard", "20"},
         {"    Vertical section BM2 - BM3 : misclosure = 0.010 m, allowance = 0.023 m, passed."}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"compute", table.Path(), "--log"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string &line : c.lines)
            EXPECT_TRUE(HasLine(r.out, line)) << line << "\n" << r.out;
    }
}

TEST(CommandLineHeights, HeightOptionsOutsideTheirBoundsAreRefusedNamingTheValue) {
    const TableFile table(LinkTraverse("100.000", "101.000", kRise));
    // Each message quotes the offending value or option. The pair of --sigma-height is bounded
    // part by part: 0 is refused for the millimetres, −1 for the ppm. A correct option is also
    // refused where the command has no use for it, as with convert.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"compute", table.Path(), "--sigma-height", "5"}, "--sigma-height needs MM,PPM, not \"5\""},
        {{"compute", table.Path(), "--sigma-height", "0,10"},
         "--sigma-height \"0,10\": the height difference's standard deviation 0 mm is outside 0.01 mm to 1000 mm"},
        {{"export", table.Path(), "out.csv", "--sigma-height", "5,-1"},
         "the height difference's standard deviation -1 ppm is outside 0 to 1000 ppm"},
        {{"compute", table.Path(), "--height-standard", "0"},
         "--height-standard \"0\": the vertical closure standard's K 0 mm is outside 0.01 mm to 1000 mm"},
        {{"report", table.Path(), "--pdf", "out.pdf", "--height-standard", "x"},
         "--height-standard needs a number, not \"x\""},
        {{"convert", table.Path(), "out.trv", "--sigma-height", "5,10"}, "unknown option \"--sigma-height\""},
        {{"compute", table.Path(), "--utm-elevation", "auto", "--utm-scale", "1"},
         "--utm-scale and --utm-elevation exclude each other"},
    };
    for (const auto &[args, message] : cases) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // A refused command line must not leave part of a result on standard output.
        EXPECT_EQ(r.out, "");
    }
}

// Compares the automatic choice with fixed elevations: equal where the whole traverse is level,
// different where it climbs.
TEST(CommandLineHeights, UtmElevationAutoReducesEachLegWithItsStationsElevations) {
    // Every station of the traverse at 850 m: each leg's own elevation is the
    // mean elevation, and the results are those of --utm-elevation 850.
    const TableFile level(LinkTraverse("850", "850", {"0", "0", "0", "0", "0", "0"}), "level");
    // Zero differences between two ends at 850 m leave no misclosure to spread, so no station
    // moves off 850 m.
    const Result automatic = RunCli({"compute", level.Path(), "--lines", "--utm-elevation", "auto"});
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    const Result mean = RunCli({"compute", level.Path(), "--lines", "--utm-elevation", "850"});
    ASSERT_EQ(mean.status, 0) << mean.err;
    EXPECT_EQ(automatic.out, mean.out);
    // The control for the equality above: if the elevation had no effect on these lines, the two
    // runs would agree whatever the option did.
    const Result sea = RunCli({"compute", level.Path(), "--lines", "--utm-elevation", "0"});
    EXPECT_NE(automatic.out, sea.out) << "850 m makes a difference on the grid";

    // A traverse that climbs 400 m: the legs differ from any one elevation.
    const TableFile climbing(LinkTraverse("600", "1000", {"50", "80", "70", "100", "60", "40"}), "climbing");
    const Result steep = RunCli({"compute", climbing.Path(), "--lines", "--utm-elevation", "auto"});
    ASSERT_EQ(steep.status, 0) << steep.err;
    // Tries both ends of the climb and its middle, so that taking one station's elevation or the
    // plain average for all legs would be noticed.
    for (const char *elevation : {"600", "800", "1000"})
        EXPECT_NE(steep.out, RunCli({"compute", climbing.Path(), "--lines", "--utm-elevation", elevation}).out)
            << elevation;

    // Without an elevation there is nothing to reduce with.
    const TableFile flat(LinkTraverse("", "", {}), "flat");
    // The option itself is well formed; it is the data that cannot serve it, hence status 1 and
    // not 2.
    const Result none = RunCli({"compute", flat.Path(), "--utm-elevation", "auto"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("the traverse has no elevations"), std::string::npos) << none.err;
}

// Follows the choice through a saved document: written by convert, read back by the file reader,
// then used by compute without the option being repeated.
TEST(CommandLineHeights, ADocumentKeepsTheChoiceOfTheStationsElevations) {
    const TableFile level(LinkTraverse("850", "850", {"0", "0", "0", "0", "0", "0"}));
    const std::string document = testing::TempDir() + "tess_heights_auto.trv";
    ASSERT_EQ(RunCli({"convert", level.Path(), document, "--utm-elevation", "auto"}).status, 0);
    TBlockFileReadWrite file;
    // Reads the document directly to show that the choice itself is stored, apart from what
    // compute makes of it.
    ASSERT_TRUE(file.ReadTraverseFile(document)) << file.ReadError.Message();
    EXPECT_TRUE(file.UTMProjection.UseUTM);
    EXPECT_TRUE(UsesStationElevations(file.UTMProjection));
    // The document gets no option here, the table gets it explicitly; equal output means the
    // stored choice took effect.
    EXPECT_EQ(RunCli({"compute", document, "--lines"}).out,
              RunCli({"compute", level.Path(), "--lines", "--utm-elevation", "auto"}).out);
    // A mean elevation given replaces the choice.
    const Result mean = RunCli({"compute", document, "--lines", "--utm-elevation", "0"});
    // An elevation of 0 is a real value and not "none given": it must override the stored choice
    // like any other.
    EXPECT_EQ(mean.out, RunCli({"compute", level.Path(), "--lines", "--utm-elevation", "0"}).out);
    std::remove(document.c_str());
}

// The generated field data of a traverse whose elevations are known,
// imported in every format and computed: the trigonometric heights the
// import puts in the table give the known elevations back within 1 mm.
TEST(CommandLineHeights, ImportedFieldDataIsComputedToItsKnownElevations) {
    using namespace tess::fieldtest;
    using namespace ::fieldsample;
    // These points serve twice: the field data is generated from them, and the computed elevations
    // are compared with them at the end.
    const std::vector<TKnownPoint> known = KnownLinkTraverse();
    const TFieldData data = GenerateField(known, {});
    TGeneratorSettings oneWay;
    oneWay.BackObservations = false;
    // The name ends the field file's path, so each text reaches the import under the extension of
    // its format. The cases differ in angle and length units too, while the comparison below is
    // always in metres; a unit converted wrongly shows up as a wrong elevation.
    const std::pair<const char *, std::string> cases[] = {
        {"gsi16.gsi", WriteGsi(data, TGsiWidth::Gsi16)},
        {"one-way.gsi", WriteGsi(GenerateField(known, oneWay), TGsiWidth::Gsi16)},
        {"feet.gsi", WriteGsi(data, TGsiWidth::Gsi16, TGsiAngleUnit::Dms, true)},
        {"job.sdr", WriteSdr(data)},
        {"job.rw5", WriteRw5(data, {TAngle::PackedDms, TLength::UsSurveyFoot, 37.5})},
        {"job.xml", WriteLandXml(data, {TAngle::Gon, TLength::Millimetre})},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string field = testing::TempDir() + "tess_heights_field_" + name;
        std::ofstream(field, std::ios::binary) << text;
        const std::string table = field + ".txt";
        const Result run = RunCli({"import", field, table});
        // Removed before the status is checked, because a failing ASSERT leaves the test at once.
        std::remove(field.c_str());
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream in(table, std::ios::binary);
        const std::string rows((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(table.c_str());

        TTravTable input;
        input.FillUnselectedCell();
        ASSERT_TRUE(input.LoadText(rows));
        // Computed from the table object and not through the command line, which gives access to
        // the elevations as numbers, free of the rounding of printed text.
        const TComputationSnapshot result = ComputeTable(input, TComputationSettings{});
        ASSERT_TRUE(result->Success);
        ASSERT_TRUE(result->Heights.HasHeights);
        // The chain's four control points fix two vertical sections' ends.
        EXPECT_FALSE(result->Heights.Sections.empty());
        int compared = 0;
        // Even indexes are stations, odd ones the legs between them. Heights.Items runs parallel
        // to CalcList, so the same index serves both.
        for (int i = 0; i < result->CalcList->Count(); i += 2) {
            const std::string &station = result->CalcList->StationAt(i)->Name;
            const auto point = std::find_if(known.begin(), known.end(),
                                            [&](const TKnownPoint &p) { return p.Name == station; });
            // Must come before the point is used: for a station that is not among the known ones
            // the iterator is the end and cannot be dereferenced.
            ASSERT_NE(point, known.end()) << station;
            const THeightItem &item = result->Heights.Items[static_cast<std::size_t>(i)];
            ASSERT_TRUE(item.HasElevation) << station;
            EXPECT_NEAR(item.ElevationM, point->Elevation, 0.001) << station;
            ++compared;
        }
        // Guards against a computed list that is too short, for which the loop alone would pass.
        EXPECT_EQ(compared, static_cast<int>(known.size()));
    }
}
