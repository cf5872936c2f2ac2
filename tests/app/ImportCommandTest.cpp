// The import command: generated field files of a traverse with known
// coordinates imported and computed by the program give those coordinates
// back; the report in JSON; what it refuses.
#include "app/Cli.h"
#include "tests/files/field/FieldFormatWriters.h"
#include "tests/files/field/FieldGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tess;
using namespace tess::fieldtest;

namespace {

// Runs the import command inside the test process and checks its exit status, its two output
// streams and the files it leaves. The main round trip starts from known coordinates, generates
// field observations from them, writes these in several formats and units, imports each to a
// traverse table and lets compute turn the table back into coordinates. Runs are linked only
// through temporary files, so an import has to come before the run that reads its output.
struct TRun {
    int Status;
    std::string Out, Err;
};

// The program writes to string streams, so standard output and standard error are captured apart
// and JSON in Out can be parsed even when the run also gives warnings.
TRun RunCli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// The running test's name is part of the path, so tests that use the same file name, such as
// out.txt, do not overwrite one another. Outside a running test current_test_info() is null, so
// call this only from within one.
std::string TempPath(const std::string &name) {
    return testing::TempDir() + "tess_import_" + testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + name;
}

// The stream is a temporary, flushed and closed at the end of its statement, so the text is on
// disk before the path reaches the program. Binary mode keeps line ends such as CR LF as given.
std::string Write(const std::string &name, const std::string &text) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string Slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// compute --json of table: each station's adjusted coordinates.
std::map<std::string, std::pair<double, double>> Adjusted(const std::string &table) {
    const TRun run = RunCli({"compute", table, "--json"});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function with a result. If a failed run leaves no JSON, the parse below throws and fails the
    // test.
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::map<std::string, std::pair<double, double>> stations;
    const nlohmann::json json = nlohmann::json::parse(run.Out);
    EXPECT_TRUE(json["Success"].get<bool>());
    // Stations without coordinates are left out, so a caller finds them missing rather than at 0,
    // 0. A name that occurs twice keeps its last coordinates.
    for (const auto &item : json["items"])
        if (item["kind"] == "station" && item["HasCoor"].get<bool>())
            stations[item["Name"]] = {item["Northing"].get<double>(), item["Easting"].get<double>()};
    return stations;
}

} // namespace

TEST(ImportCommand, ImportedAndComputedTheTraverseGivesBackItsKnownCoordinates) {
    const std::vector<TKnownPoint> known = KnownLinkTraverse();
    TFieldData data = GenerateField(known, {});
    std::string control = "Point,Northing,Easting,Elevation,Description\n";
    for (const TFieldPoint &p : data.Points)
        control += p.Name + "," + std::to_string(p.Northing) + "," + std::to_string(p.Easting) + ",,\n";
    const std::string controlPath = Write("control.csv", control);
    // The points are removed from a copy, since the other formats still write them from data and
    // the control file is made from them.
    TFieldData gsi8 = data;
    gsi8.Points.clear(); // GSI-8 holds no grid coordinates: they come from --control
    struct TCase {
        const char *Name;
        const char *Format;
        std::string Text;
        std::vector<std::string> Options;
    };
    using namespace fieldsample;
    // Every case is held to the same known coordinates, so the import has to undo the angle and
    // length units each file is written in.
    const TCase cases[] = {
        {"gsi16.gsi", "gsi", WriteGsi(data, TGsiWidth::Gsi16), {}},
        {"gsi8.gsi", "gsi", WriteGsi(gsi8, TGsiWidth::Gsi8), {"--control", controlPath}},
        {"gsi16-dms-feet.gsi", "gsi", WriteGsi(data, TGsiWidth::Gsi16, TGsiAngleUnit::Dms, true), {}},
        {"job.sdr", "sdr", WriteSdr(data), {}},
        {"job-gon-feet.sdr", "sdr", WriteSdr(data, {TAngle::Gon, TLength::Foot, true}), {}},
        {"job.rw5", "rw5", WriteRw5(data), {}},
        {"job-usft.rw5", "rw5", WriteRw5(data, {TAngle::PackedDms, TLength::UsSurveyFoot, 37.5}), {}},
        {"job.xml", "landxml", WriteLandXml(data), {}},
        {"job-gon-mm.xml", "landxml", WriteLandXml(data, {TAngle::Gon, TLength::Millimetre}), {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string field = Write(c.Name, c.Text);
        // The table keeps the whole field file name, as in job.sdr.txt, so job.sdr, job.rw5 and
        // job.xml do not share one table.
        const std::string table = TempPath(std::string(c.Name) + ".txt");
        std::vector<std::string> args = {"import", field, table, "--json"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const TRun run = RunCli(args);
        // A failed import ends the whole test, not just this case, since the checks below need
        // both the report and the table.
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        const nlohmann::json report = nlohmann::json::parse(run.Out);
        EXPECT_EQ(report["Format"], c.Format);
        // The two end points are only sighted, never occupied: seven known points give 7 - 2 = 5
        // setups.
        ASSERT_EQ(report["Setups"].size(), known.size() - 2);
        for (const auto &setup : report["Setups"]) {
            // The generator's default settings must show up as 12 and -8 at each setup, whatever
            // the angle unit of the file.
            EXPECT_NEAR(setup["Collimation"].get<double>(), 12.0, 0.5) << setup;
            EXPECT_NEAR(setup["IndexError"].get<double>(), -8.0, 0.5) << setup;
        }
        const auto stations = Adjusted(table);
        for (const TKnownPoint &p : known) {
            // at() throws on a missing name, so presence is asserted first.
            ASSERT_EQ(stations.count(p.Name), 1u) << p.Name;
            EXPECT_NEAR(stations.at(p.Name).first, p.Northing, 0.001) << p.Name;
            EXPECT_NEAR(stations.at(p.Name).second, p.Easting, 0.001) << p.Name;
        }
    }
}

TEST(ImportCommand, ADocumentCarriesTheProjectTextsAndTheReportIsWritten) {
    TFieldData data = GenerateField(KnownLinkTraverse(), {});
    data.Instrument = "TS16";
    data.Date = "2027-01-03";
    const std::string field = Write("field.gsi", WriteGsi(data, TGsiWidth::Gsi16));
    const std::string document = TempPath("out.trv"), report = TempPath("report.txt");
    const TRun run = RunCli({"import", field, document, "--report", report});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const TRun info = RunCli({"info", document, "--json"});
    ASSERT_EQ(info.Status, 0) << info.Err;
    const nlohmann::json header = nlohmann::json::parse(info.Out)["InfoHeader"];
    EXPECT_EQ(header["SurveyDate"], "2027-01-03");
    EXPECT_EQ(header["FromStation"], "101");
    EXPECT_EQ(header["ToStation"], "104");
    const std::string text = Slurp(report);
    EXPECT_NE(text.find("Instrument: TS16\n"), std::string::npos) << text;
    // The newline is part of the search, so no station may follow 104 in the line.
    EXPECT_NE(text.find("  101 - 102 - 1 - 2 - 3 - 103 - 104\n"), std::string::npos) << text;
    // The document computes as its table text does.
    ASSERT_EQ(RunCli({"import", field, TempPath("out.txt")}).Status, 0);
    const TRun fromDocument = RunCli({"compute", document, "--lines"});
    EXPECT_EQ(fromDocument.Status, 0);
    // Within one test TempPath gives the same path again, so this computes the table imported just
    // above.
    EXPECT_EQ(fromDocument.Out, RunCli({"compute", TempPath("out.txt"), "--lines"}).Out);
}

TEST(ImportCommand, RefusalsNameTheFileAndWriteNothing) {
    const std::string out = TempPath("out.txt");
    const std::string lone = Write("lone.gsi", "110001+00000102 88...0+00001550 \n110002+00000101 21...2+03725000 \n");
    const std::string notGsi = Write("table.dat", "A\t1\n");
    const std::string big = TempPath("big.gsi");
    // The comma expression creates the file first, as resize_file needs an existing one, then
    // passes on its path. The length is 64 x 1024 x 1024 + 1 = 67108865 bytes, one more than the
    // limit in the expected message.
    std::filesystem::resize_file((std::ofstream(big), big), 64u * 1024u * 1024u + 1u);
    const std::string good = Write("good.gsi", WriteGsi(GenerateField(KnownLinkTraverse(), {}), TGsiWidth::Gsi16));
    const std::string badControl = Write("control.csv", "101,1,2\n102,x,2\n");
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string Err; // the first line
    };
    // Status 1 stands for input that is refused for what it holds, status 2 for an option value
    // outside its range.
    const TCase cases[] = {
        {{"import", lone, out}, 1,
         "tessarovinda: " + lone +
             ": no traverse: no setup has pointings to both a backsight and a foresight, so no angle of a traverse "
             "can be formed"},
        {{"import", notGsi, out}, 1, "tessarovinda: " + notGsi + ": not a field file this program reads: "
                                                              "Leica GSI (.gsi), Sokkia SDR33 (.sdr), Carlson RW5 (.rw5) or LandXML survey (.xml)"},
        {{"import", notGsi, out, "--format", "gsi"}, 1,
         "tessarovinda: " + notGsi +
             ": not Leica GSI: no line holds a word of a 2-digit word index, 4 information characters, a sign and 8 "
             "or 16 data characters"},
        {{"import", big, out}, 1,
         "tessarovinda: field file " + big + ": too large: more than 67108864 bytes, the most a field file may hold"},
        {{"import", good, out, "--control", badControl}, 1,
         "tessarovinda: " + badControl + " line 2: \"x\" is not a number"},
        {{"import", good, out, "--format", "gps"}, 2, "tessarovinda: --format is one of gsi, sdr, rw5 and landxml, not \"gps\""},
        {{"import", good, out, "--refraction", "1.5"}, 2, "tessarovinda: --refraction is a number from 0 to 1, not \"1.5\""},
        {{"import", good, out, "--refraction", "k"}, 2, "tessarovinda: --refraction is a number from 0 to 1, not \"k\""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Args[1]);
        const TRun run = RunCli(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), c.Err);
        // All cases name the same output, so a refused import must stop before it creates the
        // file, even where the field file itself is good.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    std::filesystem::remove(big);
}

TEST(ImportCommand, WarningsGoToStandardErrorAndIntoTheJsonReport) {
    TGeneratorSettings settings;
    settings.CollimationSec = 45;
    // The added line holds a point number and a word of index 99. It accounts for both entries
    // expected in Skipped: the unknown word, and a line left with nothing to use.
    const std::string field = Write("field.gsi", WriteGsi(GenerateField(KnownLinkTraverse(), settings), TGsiWidth::Gsi16) +
                                                     "*110099+0000000000000007 99....+0000000000000001 \r\n");
    const TRun run = RunCli({"import", field, TempPath("out.txt"), "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const nlohmann::json report = nlohmann::json::parse(run.Out);
    ASSERT_EQ(report["Warnings"].size(), 5u);
    EXPECT_EQ(report["Warnings"][0], "At 102 the collimation error 2c is 45.0\", more than the 30.0\" allowed.");
    // The same sentence as in the JSON, here with the program's name and "Warning: " before it.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')),
              "tessarovinda: Warning: At 102 the collimation error 2c is 45.0\", more than the 30.0\" allowed.");
    ASSERT_EQ(report["Skipped"].size(), 2u);
    EXPECT_EQ(report["Skipped"][0]["Reason"], "unknown word index 99");
    EXPECT_EQ(report["Skipped"][1]["Reason"], "no observation, station or coordinates in the line");
    const auto &leg = report["Legs"][0];
    // The difference needs a distance measured from both ends. Nothing is set up on 101, so the
    // first leg has null, while the second, between two occupied stations, has a number.
    EXPECT_TRUE(leg["ForwardBackDifference"].is_null());
    EXPECT_TRUE(report["Legs"][1]["ForwardBackDifference"].is_number());
    ASSERT_EQ(report["SideShots"].size(), 1u);
    EXPECT_EQ(report["SideShots"][0]["To"], "901");
}
