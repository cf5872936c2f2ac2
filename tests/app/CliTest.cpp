#include "app/Cli.h"
#include "core/AngleText.h"
#include "core/ResultText.h"
#include "files/TraverseFile.h"
#include "grid/model/TableText.h"
#include "grid/model/TravTable.h"
#include "tests/files/TrvSamples.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tess;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Example(const char *name) {
    return std::string(TESS_SOURCE_DIR) + "/examples/" + name;
}

// A table text written to a temporary file for one test.
class TableFile {
public:
    // suffix: a second table of the same test.
    explicit TableFile(const std::string &text, const std::string &suffix = "") : FPath(Name(suffix)) {
        std::ofstream(FPath, std::ios::binary) << text;
    }
    ~TableFile() { std::remove(FPath.c_str()); }
    const std::string &Path() const { return FPath; }

private:
    // Tests run in parallel processes: one file per test.
    static std::string Name(const std::string &suffix) {
        return testing::TempDir() + "tess_cli_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + suffix + ".txt";
    }
    std::string FPath;
};

const char *const kAxisTable = "P\t\t\t\t1000\t1000\n"
                               "\t\n"
                               "Q\t270\t\t\t1000\t1100\n"
                               "\t\t\t100.02\n"
                               "T1\t90\n"
                               "\t\t\t100.01\n"
                               "T2\t90\n"
                               "\t\t\t100\n"
                               "Y\t270\t\t\t1000\t1200\n"
                               "\t\n"
                               "Z\t\t\t\t1000\t1300\n";

} // namespace

TEST(CommandLine, JsonCarriesTheWholeComputation) {
    const Result r = RunCli({"compute", Example("textbook-loop.txt"), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_TRUE(j["Success"].get<bool>());
    EXPECT_FALSE(j["IsOpenTraverse"].get<bool>());
    ASSERT_EQ(j["items"].size(), 13u);
    EXPECT_EQ(j["items"][4]["kind"], "station");
    EXPECT_EQ(j["items"][4]["Name"], "B");
    EXPECT_NEAR(j["items"][4]["Northing"].get<double>(), 323.614, 0.0006); // published
    EXPECT_EQ(j["items"][3]["kind"], "link");
    EXPECT_EQ(j["items"][3]["FromStation"], "A");
    EXPECT_NEAR(j["items"][3]["HozDist"].get<double>(), 472.68, 1e-12);
    EXPECT_EQ(j["summary"]["ItemCount"], 13);
    EXPECT_EQ(j["summary"]["ErrorAngles"].size(), 1u);
    EXPECT_TRUE(j["summary"]["HasClosure"].get<bool>());
    EXPECT_EQ(j["log"][0], "FileName : " + Example("textbook-loop.txt"));
    EXPECT_EQ(j["log"].back(), " ");
}

TEST(CommandLine, JsonSaysWhenTheClosureIsExact) {
    std::string exact = kAxisTable;
    exact.replace(exact.find("100.02"), 6, "100");
    exact.replace(exact.find("100.01"), 6, "100");
    const TableFile exactTable(exact, "_exact"), inexactTable(kAxisTable, "_inexact");
    for (const auto &[path, expected] : {std::pair{exactTable.Path(), true}, std::pair{inexactTable.Path(), false}}) {
        const Result r = RunCli({"compute", path, "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_TRUE(j["summary"]["HasClosure"].get<bool>());
        EXPECT_EQ(j["summary"]["ExactClosure"].get<bool>(), expected) << path;
        EXPECT_EQ(j["summary"]["ClosingRatio"].get<double>() == 0.0, expected) << path;
    }
}

// Coordinates typed for an intermediate station are not used, and the
// summary says so as the window's status bar does.
TEST(CommandLine, TheSummaryWarnsOfCoordinatesThatAreNotUsed) {
    std::string typed = kAxisTable;
    typed.replace(typed.find("T1\t90\n"), 6, "T1\t90\t\t\t900\t1100\n");
    const TableFile table(typed);
    const Result r = RunCli({"compute", table.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Warning: Station No 3, \"Northing\": the coordinates typed for \"T1\" are not used"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "");
    const Result plain = RunCli({"compute", TableFile(kAxisTable, "_plain").Path()});
    EXPECT_EQ(plain.out.find("Warning:"), std::string::npos);
}

TEST(CommandLine, JsonAreaStandardAndBlunder) {
    // The axis traverse with the angle at T1 a degree out, and with the
    // east-going leg T1-T2 25 m long (its two other legs run south and north).
    std::string angleBlunder = kAxisTable;
    angleBlunder.replace(angleBlunder.find("T1\t90"), 5, "T1\t91");
    std::string distanceBlunder = kAxisTable;
    distanceBlunder.replace(distanceBlunder.find("100.01"), 6, "125.01");
    const TableFile angleTable(angleBlunder), distanceTable(distanceBlunder, "_distance");
    struct Case {
        std::vector<std::string> args;
        nlohmann::json expected; // the four fields; numbers compared to 0.01
    };
    const Case cases[] = {
        {{"compute", Example("textbook-loop.txt"), "--json"},
         nlohmann::json::parse(R"({"Area": 102935.71, "AreaThai": {"Rai": 64, "Ngan": 1, "SquareWa": 33.93},
             "Standard": {"Name": "third-II", "AngleAllowance": 26.83, "AnglePassed": true,
                          "RequiredRatio": 5000, "RatioPassed": true}, "Blunder": null})")},
        {{"compute", Example("link-traverse.txt"), "--json", "--standard", "first"},
         nlohmann::json::parse(R"({"Area": null, "AreaThai": null,
             "Standard": {"Name": "first", "AngleAllowance": 4.50, "AnglePassed": true,
                          "RequiredRatio": 100000, "RatioPassed": true}, "Blunder": null})")},
        {{"compute", angleTable.Path(), "--json", "--standard", "10,1000"},
         nlohmann::json::parse(R"({"Area": null, "AreaThai": null,
             "Standard": {"Name": "custom", "AngleAllowance": 20, "AnglePassed": false,
                          "RequiredRatio": 1000, "RatioPassed": false},
             "Blunder": {"Kind": "angle", "Station": "T1", "Size": 3600}})")},
        {{"compute", distanceTable.Path(), "--json"},
         nlohmann::json::parse(R"({"Area": null, "AreaThai": null,
             "Standard": {"Name": "third-II", "AngleAllowance": 24, "AnglePassed": true,
                          "RequiredRatio": 5000, "RatioPassed": false},
             "Blunder": {"Kind": "distance", "From": "T1", "To": "T2", "Size": 25.01}})")},
    };
    for (const Case &c : cases) {
        const Result r = RunCli(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json summary = nlohmann::json::parse(r.out)["summary"];
        const nlohmann::json flat = c.expected.flatten();
        for (const auto &[pointer, value] : flat.items()) {
            const nlohmann::json got = summary.at(nlohmann::json::json_pointer(pointer));
            if (value.is_number_float() || (value.is_number() && got.is_number_float()))
                EXPECT_NEAR(got.get<double>(), value.get<double>(), 0.01) << pointer << " " << c.args[1];
            else
                EXPECT_EQ(got, value) << pointer << " " << c.args[1];
        }
        EXPECT_EQ(summary["Blunder"].size(), c.expected["Blunder"].size()) << c.args[1];
    }
    // The hint in the log, in the words of every output.
    const Result log = RunCli({"compute", angleTable.Path(), "--log"});
    EXPECT_NE(log.out.find("    Hint : Suspected angle blunder at station T1: about 1\u00B000'00.0\"\n"),
              std::string::npos)
        << log.out;
}

TEST(CommandLine, JsonNumbersRoundTripExactly) {
    TableFile table(kAxisTable);
    const Result r = RunCli({"compute", table.Path(), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    // 100.02 typed, read back bit for bit; the adjusted coordinate keeps all digits.
    EXPECT_EQ(j["items"][3]["HozDist"].get<double>(), 100.02);
    const double n = j["items"][4]["Northing"].get<double>();
    const nlohmann::json again = nlohmann::json::parse(nlohmann::json(n).dump());
    EXPECT_EQ(again.get<double>(), n);
    EXPECT_NE(n, 899.98); // corrected, not the carried value
}

// --json and --lines are two views of the same rows: every figure a result
// line shows is the item's figure of that name in --json, to the line's
// decimals, for every example and method.
TEST(CommandLine, JsonAndLinesAgreeOnEveryFigureOfEveryExample) {
    for (const char *example : {"closed-loop.txt", "link-traverse.txt", "open-traverse.txt",
                                "textbook-loop.txt", "link-traverse.trv"}) {
        for (const char *method : {"compass", "transit", "crandall", "least-squares"}) {
            SCOPED_TRACE(std::string(example) + " " + method);
            const Result json = RunCli({"compute", Example(example), "--json", "--method", method});
            const Result lines = RunCli({"compute", Example(example), "--lines", "--method", method});
            ASSERT_EQ(json.status, 0) << json.err;
            ASSERT_EQ(lines.status, 0) << lines.err;
            const nlohmann::json items = nlohmann::json::parse(json.out)["items"];
            std::istringstream in(lines.out);
            std::size_t index = 0, figures = 0;
            for (std::string line; std::getline(in, line); ++index) {
                ASSERT_LT(index, items.size());
                const nlohmann::json &item = items[index];
                const std::vector<std::string> fields = SplitResultLine(line);
                EXPECT_EQ(fields[0], item["kind"] == "station" ? item["Name"].get<std::string>() : "");
                for (std::size_t position = 1; position < ResultLineFields.size(); ++position) {
                    if (fields[position].empty())
                        continue;
                    const TResultLineField &f = ResultLineFields[position];
                    // The angle correction is in seconds on the line, in degrees in --json.
                    const double value = f.Field == rfCorrAngleSec
                                             ? item["CorrAngle"].get<double>() * 3600.0
                                             : item[ResultFieldName(f.Field)].get<double>();
                    EXPECT_EQ(fields[position], FormatFixed(value, f.Decimals))
                        << "line " << index << " position " << position;
                    ++figures;
                }
            }
            EXPECT_EQ(index, items.size());
            EXPECT_GT(figures, items.size()); // the check saw the figures
        }
    }
}

TEST(CommandLine, LinesAndLogAreTheEngineOutputLineForLine) {
    TableFile table(kAxisTable);
    const Result lines = RunCli({"compute", table.Path(), "--lines"});
    ASSERT_EQ(lines.status, 0);
    std::istringstream in(lines.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0], "P" + std::string(11, '\t') + "1000.00000000\t1000.00000000\t");

    const Result log = RunCli({"compute", table.Path(), "--log"});
    ASSERT_EQ(log.status, 0);
    EXPECT_NE(log.out.find("    Closing ratio 1 : 13,418\n"), std::string::npos);
    EXPECT_EQ(log.out.substr(log.out.size() - 3), "\n \n");
}

TEST(CommandLine, ReadableTableAndSummary) {
    const Result r = RunCli({"compute", Example("open-traverse.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(open traverse)"), std::string::npos);
    EXPECT_NE(r.out.find("150\u00B017'59.0\""), std::string::npos); // angle at P1
    // Nothing is closed in an open traverse: no closure figures.
    EXPECT_NE(r.out.find("Misclosure :                 -    m."), std::string::npos);
    EXPECT_NE(r.out.find("Closing Ratio :              1 : -"), std::string::npos);
    EXPECT_EQ(r.out.find("Grid dist."), std::string::npos); // plane grid

    // Seconds that round to a whole minute carry into the minutes.
    const Result loop = RunCli({"compute", Example("textbook-loop.txt")});
    EXPECT_NE(loop.out.find("340\u00B014'00.0\""), std::string::npos) << loop.out;
    EXPECT_EQ(loop.out.find("'60.0\""), std::string::npos);

    const Result utm =
        RunCli({"compute", Example("open-traverse.txt"), "--utm-elevation", "120", "--datum", "1"});
    ASSERT_EQ(utm.status, 0) << utm.err;
    EXPECT_NE(utm.out.find("Grid dist."), std::string::npos);
    EXPECT_NE(utm.out.find("Mean Elevation :            120.000 m."), std::string::npos);
    EXPECT_EQ(utm.out.find("Mean Latitude :              -"), std::string::npos);
}

TEST(CommandLine, UtmOptionsChangeTheResult) {
    const std::string path = Example("link-traverse.txt");
    auto json = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"compute", path, "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out);
    };
    const auto plane = json({});
    const auto scaled = json({"--utm-scale", "0.9996"});
    EXPECT_FALSE(plane["summary"]["IsUTM"].get<bool>());
    EXPECT_TRUE(scaled["summary"]["IsUTM"].get<bool>());
    EXPECT_NEAR(scaled["summary"]["SumGridDist"].get<double>(),
                plane["summary"]["SumObsDist"].get<double>() * 0.9996, 1e-9);
    const auto everest = json({"--utm-elevation", "0"});
    const auto wgs = json({"--utm-elevation", "0", "--datum", "1"});
    const auto user = json({"--utm-elevation", "0", "--datum", "2", "--a", "6378137", "--invf", "298.25722"});
    EXPECT_NE(everest["summary"]["SumGridDist"], wgs["summary"]["SumGridDist"]);
    EXPECT_EQ(user["summary"]["SumGridDist"], wgs["summary"]["SumGridDist"]);
}

TEST(CommandLine, BadInputGivesOneLineAndStatusOne) {
    struct Case {
        std::string table;
        std::string expected; // part of the one error line
    };
    const Case cases[] = {
        {"A\t\t\t\t1\t2\n\t\t\t12,5\nB\t90\n\t\t\t1\nC\t90\n\t\t\t1\nD\n",
         "Leg from station No 1 to 2, \"Horizontal Distance\": \"12,5\" is not a number"},
        {"A\nB\nC\n", "at least four named stations"},
        {"A\t\t\t\t1000\t1000\n\t\t\t10\nB\t90\n\t\t\t10\nC\t90\n\t\t\t10\nD\t\t\t\t1100\t1100\n",
         "No control azimuth: the traverse cannot be computed."},
        {"A\t\t\t\t1\t2\n\t\t\t1e400\nB\t90\n\t\t\t1\nC\t90\n\t\t\t1\nD\n",
         "Leg from station No 1 to 2, \"Horizontal Distance\": \"1e400\" is out of range"},
        // A blank Station cell ends the traverse: the lines after it would be lost.
        {"A\t\t\t\t1\t2\n\t\t\t1\nB\t90\n\t\t\t1\n\nC\t90\n\t\t\t1\nD\n",
         "line 5 leaves the Station column blank, which ends the traverse, but line 6 follows it"},
    };
    for (const Case &c : cases) {
        TableFile table(c.table);
        const Result r = RunCli({"compute", table.Path(), "--json"});
        EXPECT_EQ(r.status, 1) << c.table;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("tessarovinda: " + table.Path() + ": ", 0), 0u) << r.err;
    }
    const Result folder = RunCli({"compute", testing::TempDir()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("it is a folder, not a table or a document"), std::string::npos) << folder.err;
    const Result missing = RunCli({"compute", "/nonexistent/table.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "tessarovinda: /nonexistent/table.txt: cannot open for reading: No such file or directory\n");
}

TEST(CommandLine, TableTextIsReadRowForRow) {
    // A blank line keeps its row empty, as a line holding only a tab does.
    std::string blankLines = kAxisTable;
    for (std::size_t at; (at = blankLines.find("\n\t\n")) != std::string::npos;)
        blankLines.replace(at, 3, "\n\n");
    ASSERT_EQ(blankLines.find("\n\t\n"), std::string::npos);
    TableFile withTabs(kAxisTable);
    const Result expected = RunCli({"compute", withTabs.Path(), "--lines"});
    ASSERT_EQ(expected.status, 0) << expected.err;
    {
        TableFile table(blankLines + "\n\n");
        const Result r = RunCli({"compute", table.Path(), "--lines"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected.out);
    }

    // An open traverse of n stations, 10 m legs due east.
    auto stations = [](int n) {
        std::string text = "S1\t\t\t\t1000\t1000\n\t\t90\t10\n";
        for (int i = 2; i < n; ++i)
            text += "S" + std::to_string(i) + "\t180\n\t\t\t10\n";
        return text + "S" + std::to_string(n) + "\n";
    };
    {
        TableFile table(stations(999));
        const Result r = RunCli({"compute", table.Path(), "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["items"].size(), 1997u);
        EXPECT_NEAR(j["items"][1996]["Easting"].get<double>(), 1000 + 998 * 10, 1e-6);
    }
    for (int n : {1000, 1001}) {
        TableFile table(stations(n));
        const Result r = RunCli({"compute", table.Path()});
        EXPECT_EQ(r.status, 1) << n;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(": line 1998 does not fit: the input table holds 1997 rows (999 stations)"),
                  std::string::npos)
            << r.err;
    }
}

TEST(CommandLine, RefusedRunStillPrintsItsLog) {
    TableFile table("A\t\t\t\t1000\t1000\n\t\t\t10\nB\t90\n\t\t\t10\nC\t90\n\t\t\t10\nD\t\t\t\t1100\t1100\n");
    const Result r = RunCli({"compute", table.Path(), "--log"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("FileName : " + table.Path() + "\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n    No control azimuth: the traverse cannot be computed.\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.err,
              "tessarovinda: " + table.Path() + ": No control azimuth: the traverse cannot be computed.\n");
}

// Legs within ±2° of one direction cannot fix the direction of a 35 mm
// misclosure: the Crandall method is refused with status 1 and the compass
// rule computes the same table.
TEST(CommandLine, CrandallOnNearlyCollinearLegsIsRefused) {
    TableFile table("P\t\t\t\t1500123.457\t600456.789\n\t\t\n"
                    "Q\t180.0000\t\t\t1500273.935\t600562.155\n\t\t\t200.000\n"
                    "T1\t183.3000\n\t\t\t200.000\nT2\t180.3000\n\t\t\t200.000\n"
                    "T3\t177.0000\n\t\t\t200.000\nT4\t181.3000\n\t\t\t200.000\n"
                    "Y\t180.0000\t\t\t1501070.210\t601166.517\n\t\t\n"
                    "Z\t\t\t\t1501195.005\t601262.275\n");
    const Result r = RunCli({"compute", table.Path(), "--method", "crandall"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tessarovinda: " + table.Path() +
                         ": the Crandall method cannot spread the misclosure: the legs run too nearly in one "
                         "direction to fix the misclosure's direction; use the compass rule.\n");
    const Result compass = RunCli({"compute", table.Path(), "--method", "compass"});
    EXPECT_EQ(compass.status, 0) << compass.err;
}

TEST(CommandLine, MethodOptionsChooseTheAdjustment) {
    auto json = [](std::vector<std::string> extra) {
        std::vector<std::string> args = {"compute", Example("link-traverse.txt"), "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out);
    };
    const auto compass = json({});
    EXPECT_EQ(compass["summary"]["Method"], "compass");
    EXPECT_FALSE(compass["summary"].contains("VarianceFactor"));
    EXPECT_FALSE(compass["items"][4].contains("SigmaNorthing"));
    EXPECT_EQ(json({"--method", "transit"})["summary"]["Method"], "transit");
    EXPECT_EQ(json({"--method", "crandall"})["summary"]["Method"], "crandall");

    const auto ls = json({"--method", "least-squares"});
    EXPECT_EQ(ls["summary"]["Method"], "least-squares");
    EXPECT_EQ(ls["summary"]["DegreesOfFreedom"], 3);
    EXPECT_GT(ls["summary"]["VarianceFactor"].get<double>(), 0.0);
    EXPECT_TRUE(ls["summary"]["GlobalTestPassed"].is_boolean());
    // T1 (item 4) is adjusted; BM2 (item 2) is fixed, so it has no precision
    // but its angle has a residual; every leg between them has a distance residual.
    const auto &t1 = ls["items"][4];
    for (const char *key : {"SigmaNorthing", "SigmaEasting", "EllipseMajor", "EllipseMinor"})
        EXPECT_GT(t1[key].get<double>(), 0.0) << key;
    EXPECT_GE(t1["EllipseMajor"].get<double>(), t1["EllipseMinor"].get<double>());
    EXPECT_TRUE(t1["EllipseAzimuth"].is_number());
    EXPECT_TRUE(ls["items"][2]["SigmaNorthing"].is_null());
    EXPECT_TRUE(ls["items"][2]["AngleResidual"].is_number());
    EXPECT_TRUE(ls["items"][5]["DistanceResidual"].is_number());
    EXPECT_TRUE(ls["items"][1]["DistanceResidual"].is_null()); // between two fixed stations
    // The station coordinates are the adjusted ones, moved from the compass rule's.
    EXPECT_NE(ls["items"][4]["Northing"], compass["items"][4]["Northing"]);

    // Sharper standard deviations: the same coordinates' weights change, and so does s0².
    const auto sharp = json({"--method", "least-squares", "--sigma-angle", "1", "--sigma-distance", "1,1"});
    EXPECT_GT(sharp["summary"]["VarianceFactor"].get<double>(),
              ls["summary"]["VarianceFactor"].get<double>());

    // No redundancy: a-priori figures, no test.
    const Result open =
        RunCli({"compute", Example("open-traverse.txt"), "--json", "--method", "least-squares"});
    ASSERT_EQ(open.status, 0) << open.err;
    const nlohmann::json o = nlohmann::json::parse(open.out);
    EXPECT_EQ(o["summary"]["DegreesOfFreedom"], 0);
    EXPECT_TRUE(o["summary"]["GlobalTestPassed"].is_null());

    // The readable table shows the precision and residual columns and the
    // statistics lines for least squares only.
    const Result table = RunCli({"compute", Example("link-traverse.txt"), "--method", "least-squares"});
    ASSERT_EQ(table.status, 0) << table.err;
    for (const char *text : {"  sN", "Ell. az.", "v dist.", "Variance factor :", "Global test (95 %) :"})
        EXPECT_NE(table.out.find(text), std::string::npos) << text;
    // The log has each station's precision and each observation's residual.
    const Result log = RunCli({"compute", Example("link-traverse.txt"), "--method", "least-squares", "--log"});
    ASSERT_EQ(log.status, 0) << log.err;
    char sigma[32];
    std::snprintf(sigma, sizeof sigma, "%.4f", t1["SigmaNorthing"].get<double>());
    EXPECT_NE(log.out.find("    T1 : sN = " + std::string(sigma) + " m, sE = "), std::string::npos) << log.out;
    EXPECT_NE(log.out.find("    Residual of the distance T1 - T2 = "), std::string::npos);
    EXPECT_NE(log.out.find("    Residual of the angle at BM2 = "), std::string::npos);
    const Result plain = RunCli({"compute", Example("link-traverse.txt")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("Ell. az."), std::string::npos);
    EXPECT_NE(plain.out.find("Adjustment :                compass"), std::string::npos);
}

// Without redundancy nothing estimates the variance factor or tests it:
// JSON has null for both and the summary "-", not the a-priori 1.
TEST(CommandLine, LeastSquaresStatisticsOnlyWithRedundancy) {
    struct Case {
        const char *example;
        int degreesOfFreedom;
        const char *line; // the summary's variance factor line
    };
    const Case cases[] = {
        {"link-traverse.txt", 3, "  Variance factor :           0.054 (3 degrees of freedom)\n"},
        {"open-traverse.txt", 0, "  Variance factor :           - (0 degrees of freedom)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.example);
        const Result json = RunCli({"compute", Example(c.example), "--json", "--method", "least-squares"});
        ASSERT_EQ(json.status, 0) << json.err;
        const nlohmann::json summary = nlohmann::json::parse(json.out)["summary"];
        EXPECT_EQ(summary["DegreesOfFreedom"], c.degreesOfFreedom);
        EXPECT_EQ(summary["VarianceFactor"].is_number(), c.degreesOfFreedom > 0) << summary["VarianceFactor"];
        EXPECT_EQ(summary["GlobalTestPassed"].is_boolean(), c.degreesOfFreedom > 0);
        EXPECT_EQ(summary["VarianceFactor"].is_null(), c.degreesOfFreedom == 0);
        const Result table = RunCli({"compute", Example(c.example), "--method", "least-squares"});
        ASSERT_EQ(table.status, 0) << table.err;
        EXPECT_NE(table.out.find(c.line), std::string::npos) << table.out;
    }
}

// The section's correction is what the method did: the closure rules spread
// the misclosure in equal shares, least squares corrects each angle by its
// residual, and the summary, the table's caption, the log and JSON say so.
TEST(CommandLine, EachMethodSaysWhatCorrectedTheAngles) {
    struct Case {
        const char *method;
        const char *correction; // the summary's correction line
        const char *caption;    // of the angle correction column
        const char *logLine;
        bool shares; // JSON's CorrAngles holds the shares
    };
    const Case cases[] = {
        {"compass", "  Correction angle section  1 = -0.22  second.\n", "Corr.(\")", "    1) = -0.22 sec.\n",
         true},
        {"transit", "  Correction angle section  1 = -0.22  second.\n", "Corr.(\")", "    1) = -0.22 sec.\n",
         true},
        {"least-squares", "  Correction angle section  1 = least-squares residuals\n", "Resid.(\")",
         "    Correction angle : least-squares residuals (below)\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        auto run = [&](std::vector<std::string> extra) {
            std::vector<std::string> args = {"compute", Example("link-traverse.txt"), "--method", c.method};
            args.insert(args.end(), extra.begin(), extra.end());
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 0) << r.err;
            return r.out;
        };
        const std::string table = run({});
        EXPECT_NE(table.find("  Error angle section  1 = -1.52  second.\n"), std::string::npos) << table;
        EXPECT_NE(table.find(c.correction), std::string::npos) << table;
        const std::string header = table.substr(0, table.find('\n', table.find("Station")));
        EXPECT_NE(header.find(c.caption), std::string::npos) << header;
        const std::string log = run({"--log"});
        EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
        EXPECT_EQ(log.find("    1) = -0.22 sec.\n") != std::string::npos, c.shares);
        const nlohmann::json summary = nlohmann::json::parse(run({"--json"}))["summary"];
        EXPECT_EQ(summary["CorrAngles"].is_array(), c.shares);
        EXPECT_EQ(summary["ErrorAngles"].size(), 1u);
    }
}

// The closing ratio reads "1 : 281,722" in every text of a run, found and
// required alike; off the UTM grid there is no grid distance to show.
TEST(CommandLine, TheClosingRatioReadsOneWayAndNoGridFigureOffTheGrid) {
    struct Case {
        std::vector<std::string> options;
        const char *ratio; // 1 : N as every text writes it
        const char *verdict;
        const char *gridDistance;
    };
    const Case cases[] = {
        {{}, "1 : 281,722", "passed", "  Sum of Grid Distance :       -    m.\n"},
        {{"--utm-scale", "0.9996"}, "1 : 2,994", "failed", "  Sum of Grid Distance :      1306.382 m.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ratio);
        auto run = [&](std::vector<std::string> extra) {
            std::vector<std::string> args = {"compute", Example("link-traverse.txt")};
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.insert(args.end(), extra.begin(), extra.end());
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 0) << r.err;
            return r.out;
        };
        const std::string table = run({}), log = run({"--log"});
        const std::string ratio = c.ratio, checked = ratio + ", required 1 : 5,000 : " + c.verdict + "\n";
        EXPECT_NE(table.find("  Closing Ratio :              " + ratio + "\n"), std::string::npos) << table;
        EXPECT_NE(table.find("  Closing ratio :             " + checked), std::string::npos);
        EXPECT_NE(table.find("closing ratio 1 : 5,000\n"), std::string::npos);
        EXPECT_NE(table.find(c.gridDistance), std::string::npos) << table;
        EXPECT_NE(log.find("    Closing ratio " + ratio + "\n"), std::string::npos) << log;
        EXPECT_NE(log.find("    Closing ratio : " + checked), std::string::npos);
        // The figure without its separators, or with a unit, is nowhere.
        std::string bare = ratio;
        bare.erase(std::remove(bare.begin(), bare.end(), ','), bare.end());
        for (const std::string &text : {table, log}) {
            EXPECT_EQ(text.find(bare), std::string::npos);
            EXPECT_EQ(text.find(ratio + " m."), std::string::npos);
        }
    }
}

TEST(CommandLine, BadUsageGivesTheUsageAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"compute"},
        {"compute", "a.txt", "--json", "--log"},
        {"compute", "a.txt", "--utm-scale"},
        {"compute", "a.txt", "--utm-scale", "x"},
        {"compute", "a.txt", "--utm-scale", "1", "--utm-elevation", "2"},
        {"compute", "a.txt", "--datum", "3"},
        {"compute", "a.txt", "--datum", "2"},
        {"compute", "a.txt", "--a", "6378137", "--invf", "298"},
        {"compute", "a.txt", "--bogus"},
        {"compute", "a.txt", "--utm-scale", "1e400"},
        {"compute", "a.txt", "--datum", "2", "--a", "0", "--invf", "0"},
        {"compute", "a.txt", "--datum", "2", "--a", "6378137", "--invf", "-298"},
        {"compute", "a.txt", "--datum", "2", "--a", "6378137", "--invf", "1"},
        {"compute", "a.txt", "--datum", "2", "--a", "1e300", "--invf", "298"},
        // A name that says another format than --format.
        {"export", "a.txt", "out.csv", "--format", "xlsx"},
        {"points", "a.txt", "out.kml", "--format", "geojson"},
        {"compute", "a.txt", "--standard", "fourth"},
        {"compute", "a.txt", "--standard", "0,5000"},
        {"compute", "a.txt", "--standard"},
        {"export", "a.txt", "b.csv", "--standard", "12"},
        {"report", "a.txt", "--pdf", "b.pdf", "--standard", "12,"},
        {"info", "a.trv", "--standard", "first"},
        {"compute", "a.txt", "--method", "bowditch"},
        {"compute", "a.txt", "--sigma-angle", "0"},
        {"compute", "a.txt", "--sigma-angle", "-5"},
        {"compute", "a.txt", "--sigma-distance", "3"},
        {"compute", "a.txt", "--sigma-distance", "0,2"},
        {"compute", "a.txt", "--sigma-distance", "3,-1"},
        {"compute", "a.txt", "--sigma-angle", "1e-7"},
        {"compute", "a.txt", "--sigma-angle", "1e9"},
        {"compute", "a.txt", "--sigma-distance", "1e-9,0"},
        {"compute", "a.txt", "--sigma-distance", "3,1e300"},
        {"compute", "a.txt", "--standard", "1e308,1e308"},
        {"export", "a.txt", "b.csv", "--method", "Transit"},
        {"report", "a.txt", "--pdf", "b.pdf", "--sigma-angle", "x"},
        {"plot", "a.txt", "--dxf", "b.dxf", "--method", ""},
        {"convert", "a.txt", "b.trv", "--method", "transit"},
    };
    for (const auto &args : cases) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(r.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

// Figures no instrument or standard has are refused naming the one at fault
// (least squares would take them for stations that nothing fixes, or an
// allowance everything passes).
TEST(CommandLine, SigmasAndStandardsOutsideTheirBoundsNameTheValue) {
    const std::string table = Example("link-traverse.txt");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--sigma-angle", "1e-7"},
         "--sigma-angle \"1e-7\": the angle's standard deviation 1e-07\" is outside 0.01\" to 3600\""},
        {{"--sigma-angle", "1e9"}, "the angle's standard deviation 1e+09\" is outside"},
        {{"--sigma-distance", "1e-9,0"},
         "--sigma-distance \"1e-9,0\": the distance's standard deviation 1e-09 mm is outside 0.01 mm to 1000 "
         "mm"},
        {{"--sigma-distance", "3,1e300"},
         "the distance's standard deviation 1e+300 ppm is outside 0 to 1000 ppm"},
        {{"--standard", "1e308,1e308"}, "--standard \"1e308,1e308\": K 1e+308\" is outside 0.01\" to 3600\""},
    };
    for (const auto &[options, message] : cases) {
        std::vector<std::string> args = {"compute", table, "--method", "least-squares"};
        args.insert(args.end(), options.begin(), options.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    // The bounds themselves are taken.
    const Result edge = RunCli({"compute", table, "--method", "least-squares", "--sigma-angle", "3600",
                                "--sigma-distance", "0.01,1000", "--standard", "0.01,10000000"});
    EXPECT_EQ(edge.status, 0) << edge.err;
}

namespace {
std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// Figures no survey has are bad input (status 1), in options and in
// documents alike.
TEST(CommandLine, ImpossibleSettingsAndDocumentRowsGiveStatusOne) {
    const std::string table = Example("link-traverse.txt");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"compute", table, "--utm-scale", "-0.9996"},
         "tessarovinda: --utm-scale \"-0.9996\" is outside 0.9 to 1.1, the scale factors a traverse takes\n"},
        {{"compute", table, "--utm-scale", "1e300"}, "--utm-scale \"1e300\" is outside 0.9 to 1.1"},
        {{"compute", table, "--utm-elevation", "1e8"},
         "tessarovinda: --utm-elevation \"1e8\" is outside -500 m to 9000 m, the mean elevations a traverse "
         "takes\n"},
    };
    for (const auto &[args, expected] : cases) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args[3];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    }

    // A document whose table has a blank Station cell in the middle is
    // refused as its table text is, not computed up to the gap.
    const std::string text = ReadFile(table);
    const std::size_t t2 = text.find("T2\t182.3043");
    ASSERT_NE(t2, std::string::npos);
    TableFile gap(text.substr(0, t2) + "\t" + text.substr(text.find('\n', t2)));
    const std::string doc = testing::TempDir() + "tess_cli_gap.trv";
    ASSERT_EQ(RunCli({"convert", gap.Path(), doc}).status, 0);
    const Result r = RunCli({"compute", doc});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tessarovinda: " + doc +
                         ": Station No 4, \"Station\": blank, which ends the traverse, but input follows in leg "
                         "from station No 4 to 5, \"Horizontal Distance\"\n");
    std::remove(doc.c_str());
}

TEST(CommandLineDocuments, ConvertInfoAndComputeOfADocument) {
    const std::string doc = testing::TempDir() + "tess_cli_doc.trv";
    const Result made =
        RunCli({"convert", Example("link-traverse.txt"), doc, "--project", "  งานวงรอบ  ", "--from", "BM1",
                "--to", "BM4", "--minus-sign", "--utm-scale", "0.9996", "--datum", "1"});
    ASSERT_EQ(made.status, 0) << made.err;

    const Result info = RunCli({"info", doc, "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const auto j = nlohmann::json::parse(info.out);
    EXPECT_EQ(j["AppHeader"]["AppName"], "Tessarovinda");
    EXPECT_EQ(j["AppHeader"]["Version"], "2.75");
    EXPECT_EQ(j["FileVersion"], 2.75);
    EXPECT_FALSE(j["OlderLayout"].get<bool>());
    EXPECT_EQ(j["InfoHeader"]["ProjectName"], "งานวงรอบ"); // trimmed
    EXPECT_EQ(j["InfoHeader"]["ToStation"], "BM4");
    EXPECT_TRUE(j["InfoHeader"]["UseMinusSign"].get<bool>());
    EXPECT_EQ(j["DatumInfo"]["DatumIndex"], 1);
    EXPECT_EQ(j["DatumInfo"]["SemiMajorAxis"], 6378137.0);
    EXPECT_TRUE(j["UTMProjection"]["UseUTM"].get<bool>());
    EXPECT_EQ(j["UTMProjection"]["ScaleFactor"], 0.9996);
    EXPECT_EQ(j["LineCount"], 1999);

    // The document computes with its own settings, as the table does with the same options.
    const Result fromDoc = RunCli({"compute", doc, "--lines"});
    const Result fromText =
        RunCli({"compute", Example("link-traverse.txt"), "--lines", "--utm-scale", "0.9996"});
    ASSERT_EQ(fromDoc.status, 0) << fromDoc.err;
    EXPECT_EQ(fromDoc.out, fromText.out);
    // Options given on the command line override the document's settings.
    const Result plane = RunCli({"compute", doc, "--lines", "--utm-scale", "1"});
    EXPECT_NE(plane.out, fromDoc.out);
    // The readable table follows the document's minus-sign choice.
    EXPECT_NE(RunCli({"compute", doc}).out.find("125-06'52.0\""), std::string::npos);

    // Document -> stored rows -> document gives the same bytes.
    const std::string rows = testing::TempDir() + "tess_cli_rows.txt";
    const std::string again = testing::TempDir() + "tess_cli_again.trv";
    ASSERT_EQ(RunCli({"convert", doc, rows}).status, 0);
    const std::string rowText = ReadFile(rows);
    EXPECT_EQ(std::count(rowText.begin(), rowText.end(), '\n'), 1999);
    ASSERT_EQ(RunCli({"convert", rows, again, "--project", "งานวงรอบ", "--from", "BM1", "--to", "BM4",
                      "--minus-sign", "--utm-scale", "0.9996", "--datum", "1"})
                  .status,
              0);
    EXPECT_EQ(ReadFile(again), ReadFile(doc));

    // The clipboard form ends its rows with a carriage return alone.
    const std::string clip = testing::TempDir() + "tess_cli_clip.txt";
    ASSERT_EQ(RunCli({"convert", doc, clip, "--clipboard"}).status, 0);
    const std::string clipText = ReadFile(clip);
    EXPECT_EQ(clipText.find('\n'), std::string::npos);
    EXPECT_EQ(std::count(clipText.begin(), clipText.end(), '\r'), 1999);
    EXPECT_EQ(clipText.rfind("BM1\t\t\t\t1521304.512\t671250.118\t\r", 0), 0u);
    for (const std::string &p : {doc, rows, again, clip})
        std::remove(p.c_str());
}

TEST(CommandLineDocuments, OlderDocumentOpensWithItsTexts) {
    const std::string older = std::string(TESS_SOURCE_DIR) + "/tests/files/fixtures/older-1.20.trv";
    const Result info = RunCli({"info", older, "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const auto j = nlohmann::json::parse(info.out);
    EXPECT_TRUE(j["OlderLayout"].get<bool>());
    EXPECT_EQ(j["FileVersion"], 1.2);
    EXPECT_EQ(j["InfoHeader"]["Organization"], "กรมที่ดิน");
    const Result text = RunCli({"info", older});
    EXPECT_NE(text.out.find("1.20 (older layout)"), std::string::npos);
}

TEST(CommandLineDocuments, DamagedOrForeignDocumentsAreRefused) {
    const std::string path = testing::TempDir() + "tess_cli_bad.trv";
    for (const std::string &bytes : {std::string(), std::string("hello"), std::string(20000, 'x')}) {
        std::ofstream(path, std::ios::binary) << bytes;
        for (const char *command : {"info", "compute"}) {
            const Result r = RunCli({command, path});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(path + " is not format of Tessarovinda."), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        }
    }
    std::remove(path.c_str());
    const Result missing = RunCli({"info", "/nonexistent/x.trv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("/nonexistent/x.trv"), std::string::npos);
    // A failed save names the target and keeps nothing half-written.
    const Result unsaved = RunCli({"convert", Example("link-traverse.txt"), "/nonexistent/dir/out.trv"});
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_NE(unsaved.err.find("/nonexistent/dir/out.trv"), std::string::npos);
    EXPECT_EQ(RunCli({"convert", Example("link-traverse.txt"), "/tmp/x.txt"}).status, 2);
    EXPECT_EQ(RunCli({"info", Example("link-traverse.txt")}).status, 2);
}

namespace {

using tess::test::InChild;

std::vector<std::string> FolderEntries(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder for one test.
class ScratchFolder {
public:
    ScratchFolder() { std::filesystem::create_directories(FPath); }
    ~ScratchFolder() { std::filesystem::remove_all(FPath); }
    std::string operator/(const std::string &name) const { return FPath + "/" + name; }
    const std::string &Path() const { return FPath; }

private:
    std::string FPath =
        testing::TempDir() + "tess_cli_dir_" + testing::UnitTest::GetInstance()->current_test_info()->name();
};

} // namespace

// Outside input that cannot be a table is refused in one short line that
// names the file and quotes no more than a short, escaped prefix.
TEST(CommandLineLimits, FaultyTableTextIsRefusedInOneShortLine) {
    struct Case {
        std::string table;
        std::string expected;
    };
    const Case cases[] = {
        {std::string("A\t\t\t\t1\t2\n\t\t\t1\nB\t9\0"
                     "0\n",
                     18),
         "line 3 holds a NUL byte"},
        {"A\t\t\t\t1\t2\n\t\t\t1\nB\t90\n\t\t\t\x1b[2J\x1b]0;title\x07" + std::string(10'000'000, '5') +
             "\nC\t90\n\t\t\t1\nD\n",
         // The leading escape is trimmed with the blanks, as every cell is.
         "\"Horizontal Distance\": \"[2J\\x1B]0;title\\x07555555555555555555555555555...\" is not a number"},
    };
    for (const Case &c : cases) {
        TableFile table(c.table);
        const Result r = RunCli({"compute", table.Path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("tessarovinda: " + table.Path() + ": ", 0), 0u) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 300u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    }
    const Result option = RunCli({"compute", "a.txt", "--utm-scale", "\x1b[2J" + std::string(100000, '1')});
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err.find('\x1b'), std::string::npos);
    EXPECT_LT(option.err.find('\n'), 200u);
}

// Table text larger than a table can hold is refused as soon as the limit is
// passed, whatever the source: a large file, an endless device on standard
// input. The child's address space is limited to far less than reading such
// input whole would take.
TEST(CommandLineLimits, OversizeAndEndlessTableTextIsRefusedWithBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
    ScratchFolder folder;
    const std::string large = folder / "large.txt";
    {
        std::ofstream out(large, std::ios::binary);
        const std::string row(1 << 20, '\t');
        for (std::size_t i = 0; i <= kMaxTableTextBytes >> 20; ++i)
            out << row;
    }
    struct Case {
        std::string path;
        bool fromStandardInput;
    };
    // A device named as the table is refused before reading (CliFaultTest);
    // on standard input it is read up to the limit.
    const Case cases[] = {{large, false}, {"/dev/zero", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path + (c.fromStandardInput ? " on standard input" : ""));
        const int status = InChild([&] {
            rlimit memory{};
            memory.rlim_cur = memory.rlim_max = 768u << 20;
            setrlimit(RLIMIT_AS, &memory);
            if (c.fromStandardInput) {
                const int fd = open(c.path.c_str(), O_RDONLY);
                dup2(fd, STDIN_FILENO);
            }
            const Result r = RunCli({"compute", c.fromStandardInput ? "-" : c.path});
            const std::string name = c.fromStandardInput ? "standard input" : c.path;
            return r.status == 1 &&
                           r.err ==
                               "tessarovinda: " + name +
                                   ": too large: more than 16777216 bytes, the most a table text may hold\n"
                       ? 0
                       : 1;
        });
        EXPECT_EQ(status, 0);
    }
#endif
}

// Whatever convert writes, the program reads back; a failed write keeps the
// previous file and leaves nothing beside it.
TEST(CommandLineLimits, ConvertWritesOnlyWhatReadsBackAndKeepsTheOldFileOnFailure) {
    ScratchFolder folder;
    const std::string doc = folder / "doc.trv";
    const std::string text = folder / "table.txt";
    ASSERT_EQ(RunCli({"convert", Example("link-traverse.txt"), doc}).status, 0);
    std::ofstream(text, std::ios::binary) << "old table";

    // A disk that fills up: the file-size limit of a child, SIGXFSZ left at its default.
    const int status = InChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit size{};
        getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &size);
        const Result r = RunCli({"convert", doc, text});
        return r.status == 1 &&
                       r.err.find(text + ": cannot write the new file: File too large") != std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(text), "old table");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"doc.trv", "table.txt"}));

    // A document whose table text is larger than a table text may be.
    TBlockFileReadWrite big(folder / "big.trv");
    // Station rows (every other line from row 1) keep their names whole; each
    // stays under the longest line a document holds, together they do not.
    std::vector<std::string> rows;
    for (int i = 0; i < 600; ++i)
        rows.push_back(i % 2 == 0 ? std::string(60000, static_cast<char>('a' + i % 26)) : std::string());
    big.AssignLineStrings(rows);
    ASSERT_TRUE(big.WriteTraverseFile()) << big.SaveError.Message();
    const Result tooLarge = RunCli({"convert", big.FileName, text});
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_NE(tooLarge.err.find(text + ": too large: "), std::string::npos) << tooLarge.err;
    EXPECT_EQ(ReadFile(text), "old table");

    // A document larger than the reader takes is too large, not of a foreign format.
    const std::string huge = folder / "huge.trv";
    std::filesystem::copy_file(doc, huge);
    std::filesystem::resize_file(huge, kMaxTraverseFileBytes + 1);
    const Result info = RunCli({"info", huge});
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.err, "tessarovinda: " + huge +
                            ": too large: more than 67108864 bytes, the most this program reads\n");
}

// Station names of an older document are code page 874 bytes; every output
// form computes them, JSON with the bytes that are not UTF-8 replaced.
TEST(CommandLineDocuments, OlderDocumentWithThaiStationNamesComputesInEveryForm) {
    ScratchFolder folder;
    trvsample::TOlderSample sample = trvsample::TypicalOlderSample();
    const std::string name = trvsample::ThaiToCp874(u"\u0E2B\u0E21\u0E38\u0E14 3"); // หมุด 3
    sample.Lines[4].replace(0, sample.Lines[4].find('\t'), name);
    // The sample leaves the angle at BM2 blank, which is refused: observed here.
    sample.Lines[2].replace(0, 5, "BM2\t168.2215\t");
    const std::vector<uint8_t> bytes = trvsample::BuildOlder(sample);
    const std::string older = folder / "older.trv";
    std::ofstream(older, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());

    for (const char *form : {"--json", "--lines", "--log"}) {
        const Result r = RunCli({"compute", older, form});
        EXPECT_EQ(r.status, 0) << form << ": " << r.err;
    }
    const Result json = RunCli({"compute", older, "--json"});
    const nlohmann::json j = nlohmann::json::parse(json.out);
    const std::string shown = j["items"][4]["Name"];
    // The older file's code page 874 name is read as the Thai it stands for.
    EXPECT_EQ(shown, "\u0E2B\u0E21\u0E38\u0E14 3");
}

namespace {

// The control characters of text as escapes, but for those allowed.
std::string ControlsIn(const std::string &text, const std::string &allowed) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const bool c1 = b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((b < 0x20 || b == 0x7F || c1) && allowed.find(text[i]) == std::string::npos)
            found += EscapeControls(text.substr(i, c1 ? 2 : 1)) + " at " + std::to_string(i) + "; ";
    }
    return found;
}

} // namespace

TEST(CommandLineDocuments, OutsideTextIsEscapedOnTheTerminal) {
    // A document's station name (of station No 3) and project name as
    // compute and info print them. A name's line break is read as a space
    // (after the older files' rule that keeps the text after a LF); every
    // other control character is escaped as on error lines. JSON keeps the
    // name as read.
    const struct {
        const char *what;
        std::string text;
        std::string name;      // as the table reads it
        std::string shownName; // as the readable table prints it
        std::string shownProject;
    } cases[] = {
        {"ESC sequences and BEL", "P\x1b]0;T\a\x1b[31mX", "P\x1b]0;T\a\x1b[31mX", "P\\x1B]0;T\\x07\\x1B[31mX",
         "P\\x1B]0;T\\x07\\x1B[31mX"},
        {"CR", "P\rQ", "P Q", "P Q", "P\\rQ"},
        {"LF", "P\nQ", "Q", "Q", "P\\nQ"},
        {"CR LF", "A\nP\r\nQ", "P Q", "P Q", "A\\nP\\r\\nQ"},
        {"DEL", "P\x7fQ", "P\x7fQ", "P\\x7FQ", "P\\x7FQ"},
        {"C1 control",
         "P\xc2\x9b"
         "31mQ",
         "P\xc2\x9b"
         "31mQ",
         "P\\xC2\\x9B31mQ", "P\\xC2\\x9B31mQ"},
        {"Thai", "หมุด ก1", "หมุด ก1", "หมุด ก1", "หมุด ก1"},
    };
    const std::string doc = testing::TempDir() + "tess_cli_controls.trv";
    for (const auto &c : cases) {
        TTravTable table;
        table.FillUnselectedCell();
        ASSERT_TRUE(table.LoadText(kAxisTable));
        std::vector<std::string> rows = table.GetRowStrings();
        ASSERT_EQ(rows[4].rfind("T1\t", 0), 0u);
        rows[4] = c.text + rows[4].substr(2);
        TBlockFileReadWrite file(doc);
        SetInfoText(file.InfoHeader, iiProjectName, Utf8ToUtf16(c.text));
        file.AssignLineStrings(rows);
        ASSERT_TRUE(file.WriteTraverseFile()) << file.SaveError.Message();

        const Result shown = RunCli({"compute", doc});
        ASSERT_EQ(shown.status, 0) << c.what << shown.err;
        EXPECT_EQ(ControlsIn(shown.out, "\n"), "") << c.what;
        EXPECT_NE(shown.out.find("\n" + c.shownName + " "), std::string::npos) << c.what << "\n" << shown.out;
        for (const char *output : {"--lines", "--log"}) {
            const Result r = RunCli({"compute", doc, output});
            ASSERT_EQ(r.status, 0) << c.what << r.err;
            EXPECT_EQ(ControlsIn(r.out, "\n\t"), "") << c.what << output;
            if (std::string(output) == "--lines") {
                EXPECT_NE(r.out.find("\n" + c.shownName + "\t"), std::string::npos) << c.what << "\n"
                                                                                    << r.out;
            }
        }
        const Result log = RunCli({"compute", doc, "--log"});
        const bool broken = c.text.find('\r') != std::string::npos;
        EXPECT_EQ(
            log.out.find("Warning: Station No 3, \"Station\": the document's text held a line break, read "
                         "as a space: \"" +
                         c.name + "\"\n") != std::string::npos,
            broken)
            << c.what << "\n"
            << log.out;

        const Result json = RunCli({"compute", doc, "--json"});
        ASSERT_EQ(json.status, 0) << c.what << json.err;
        EXPECT_EQ(nlohmann::json::parse(json.out)["items"][4]["Name"], c.name) << c.what;

        const Result info = RunCli({"info", doc});
        ASSERT_EQ(info.status, 0) << c.what << info.err;
        EXPECT_EQ(ControlsIn(info.out, "\n"), "") << c.what;
        EXPECT_NE(info.out.find("\n  ProjectName     " + c.shownProject + "\n"), std::string::npos)
            << c.what << "\n"
            << info.out;
        const Result infoJson = RunCli({"info", doc, "--json"});
        EXPECT_EQ(nlohmann::json::parse(infoJson.out)["InfoHeader"]["ProjectName"], c.text) << c.what;
    }
    std::remove(doc.c_str());
}
