// "network --export": the workbook's sheets Points, Observations and
// Statistics read back by openpyxl and odfpy hold the adjustment's own
// numbers as numbers; the CSV has the three sheets one after another.
#include "tests/sheetio/SheetioTestSupport.h"

#include "app/Cli.h"
#include "core/AngleText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tess::test {
namespace {

// Runs the network adjustment once for JSON output and takes that as the reference, then exports
// the same two input files again and checks each workbook against it. RunNetwork drives the
// command line in process, while ReadBack starts a Python script that turns a workbook into JSON,
// one object per sheet with cells keyed "row,col". Row 0 of a sheet is its header, so element i of
// a JSON list is found in row i + 1. The CSV is checked directly as text, and a last test covers
// an extension the export refuses.
std::string RunNetwork(std::vector<std::string> args, int &status) {
    std::ostringstream out, err;
    status = RunCommandLine(args, out, err);
    return status == 0 ? out.str() : err.str();
}

// Collects the script's standard output through a pipe and parses it. If the script can't start or
// prints nothing, the result is a null value, which the caller's is_object check catches; output
// that isn't JSON makes parse throw. The script's own error messages are discarded.
nlohmann::json ReadBack(const std::string &reader, const std::string &path) {
    const std::string command = "/usr/bin/python3 '" + std::string(TESS_READ_NETWORK_WORKBOOK) + "' " + reader +
                                " '" + path + "' 2>/dev/null";
    std::string text;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
            text.append(buf, n);
        pclose(pipe);
    }
    return text.empty() ? nlohmann::json{} : nlohmann::json::parse(text);
}

TEST(NetworkWorkbook, SheetsHoldTheAdjustmentsNumbers) {
    if (std::system("/usr/bin/python3 -c 'import openpyxl, odf' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 with openpyxl and odfpy is not installed";
    ScratchFolder folder;
    const std::string link = std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt";
    const std::string spur = folder.file("spur.txt");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(spur, std::ios::binary) << "BM4\t\t\t\t1521547.423\t672744.286\n\t\n"
                                             "BM3\t150.2018\t\t\t1521233.345\t672480.743\n\t\t\t227.031\n"
                                             "X\t227.1038\n\t\t\t230.009\nT4\n"; // the last distance 0.15 m long
    int status = 0;
    const std::string json = RunNetwork({"network", link, spur, "--json"}, status);
    ASSERT_EQ(status, 0) << json;
    const nlohmann::json doc = nlohmann::json::parse(json);
    for (const std::pair<const char *, const char *> &format : {std::pair{"xlsx", "openpyxl"}, {"ods", "odf"}}) {
        SCOPED_TRACE(format.first);
        const std::string path = folder.file(std::string("net.") + format.first);
        const std::string out = RunNetwork({"network", link, spur, "--export", path}, status);
        ASSERT_EQ(status, 0) << out;
        const nlohmann::json book = ReadBack(format.second, path);
        ASSERT_TRUE(book.is_object());
        // xlsx keeps 16 significant digits: 0.1 µm of a coordinate of millions of metres.
        std::vector<std::string> names;
        for (const auto &[name, sheet] : book.items())
            names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"Observations", "Points", "Statistics"})); // JSON sorts them
        const nlohmann::json &points = book["Points"], &observations = book["Observations"];
        for (std::size_t i = 0; i < doc["Points"].size(); ++i) {
            const nlohmann::json &p = doc["Points"][i];
            const std::string row = std::to_string(i + 1);
            EXPECT_EQ(points[row + ",0"], p["Name"]);
            EXPECT_EQ(points[row + ",1"], p["Fixed"].get<bool>() ? "fixed" : "free");
            // Makes sure the coordinate was stored as a number and not as text, before get<double>
            // would throw on a string.
            ASSERT_TRUE(points[row + ",2"].is_number());
            EXPECT_NEAR(points[row + ",2"].get<double>(), p["Northing"].get<double>(), 1e-7);
            EXPECT_NEAR(points[row + ",3"].get<double>(), p["Easting"].get<double>(), 1e-7);
            // Column 4 is filled for free points only; a fixed point must have no cell there at
            // all.
            EXPECT_EQ(points.contains(row + ",4"), !p["Fixed"].get<bool>());
        }
        int marked = 0;
        for (std::size_t k = 0; k < doc["Observations"].size(); ++k) {
            const nlohmann::json &o = doc["Observations"][k];
            const std::string row = std::to_string(k + 1);
            EXPECT_EQ(observations[row + ",0"], o["Kind"]);
            EXPECT_NEAR(observations[row + ",4"].get<double>(), o["Observed"].get<double>(), 1e-9);
            EXPECT_NEAR(observations[row + ",6"].get<double>(), o["Residual"].get<double>(), 1e-9);
            EXPECT_NEAR(observations[row + ",9"].get<double>(), o["Redundancy"].get<double>(), 1e-12);
            if (o["Outlier"].get<bool>()) {
                EXPECT_EQ(observations[row + ",12"], "outlier?");
                ++marked;
            }
        }
        // Exactly one observation may be flagged, in keeping with the spur's single falsified
        // distance.
        EXPECT_EQ(marked, 1);
        const nlohmann::json &statistics = book["Statistics"];
        // The statistics are addressed by fixed rows, so the label confirms that row 3 is still
        // the expected one before its value is compared.
        EXPECT_EQ(statistics["3,0"], "Degrees of freedom");
        EXPECT_EQ(statistics["3,1"].get<double>(), doc["Summary"]["DegreesOfFreedom"].get<double>());
        EXPECT_NEAR(statistics["6,1"].get<double>(), doc["Summary"]["VarianceFactor"].get<double>(), 1e-12);
    }
    const std::string csvPath = folder.file("net.csv");
    const std::string out = RunNetwork({"network", link, spur, "--export", csvPath}, status);
    ASSERT_EQ(status, 0) << out;
    const std::string csv = ReadFileText(csvPath);
    // The 17 bytes are 3 for the byte-order mark, 6 for "Points", 2 for the line end and 6 for
    // "Point,".
    EXPECT_EQ(csv.substr(0, 17), "\xEF\xBB\xBFPoints\r\nPoint,");
    // The doubled line end is the empty line that separates one sheet from the next.
    EXPECT_NE(csv.find("\r\n\r\nObservations\r\nKind,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n\r\nStatistics\r\nQuantity,Value,,\r\n"), std::string::npos);
    // Figures as the sheet shows them.
    const nlohmann::json &x = doc["Points"][9];
    ASSERT_EQ(x["Name"], "X");
    // The leading line end ties the match to the start of a record, and the comma after each
    // figure rules out further decimals. Both coordinates are expected with four decimals.
    EXPECT_NE(csv.find("\r\nX,free," + FormatFixed(x["Northing"].get<double>(), 4) + "," +
                       FormatFixed(x["Easting"].get<double>(), 4) + ","),
              std::string::npos);
}

TEST(NetworkWorkbook, OneSheetFormatsAreRefused) {
    ScratchFolder folder;
    int status = 0;
    // RunNetwork returns the error stream here because the status isn't 0; had the export
    // succeeded, the text would be standard output.
    const std::string err = RunNetwork({"network", std::string(TESS_SOURCE_DIR) + "/examples/link-traverse.txt", "--export",
                                 folder.file("net.xls")},
                                status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("needs the extension .xlsx, .ods or .csv"), std::string::npos) << err;
}

} // namespace
} // namespace tess::test
