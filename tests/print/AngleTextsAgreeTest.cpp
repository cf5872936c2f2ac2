// One angle, one text: the command line's table, the printed report and the
// workbook show every angle and azimuth of a 999-station traverse as the
// computed value rounded once to 0.1", and all three agree.
#include "app/Cli.h"
#include "core/AngleText.h"
#include "core/ResultColumns.h"
#include "print/ReportLayout.h"
#include "results/ComputationSheet.h"
#include "tests/ExampleTraverse.h"
#include "tests/print/PageInspection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace tess {
namespace {

// Packed DDD.MMSSss of an angle in degrees, seconds to 0.01".
std::string Packed(double degrees) {
    long long hundredths = std::llround(degrees * 360000.0);
    const long long d = hundredths / 360000;
    hundredths %= 360000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld%04lld", d, hundredths / 6000, hundredths % 6000);
    return text;
}

// A link traverse of 999 stations with angles and distances that are not
// round: 997 angles to 0.01", a closing azimuth 4" off.
std::string VariedTraverseText() {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    std::string text = "BM1\t\t\t\t1500000.000\t599800.000\n\t\n";
    double azimuth = 90.0; // BM1 to S1
    for (int i = 1; i <= 997; ++i) {
        const double angle = 150.0 + 60.0 * next() + std::llround(next() * 100.0) / 360000.0;
        const std::string packed = Packed(angle);
        text += "S" + std::to_string(i) + "\t" + packed;
        if (i == 1)
            text += "\t\t\t1500000.000\t600000.000";
        text += "\n";
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.3f", 100.0 + 100.0 * next());
        azimuth = std::fmod(azimuth + DMSToDegree(std::stod(packed)) + 180.0, 360.0);
        if (i < 997)
            text += std::string("\t\t\t") + distance + "\n";
    }
    text += "\t\t" + Packed(azimuth + 4.0 / 3600.0) + "\nBM2\n";
    return text;
}

// The angle a degree text stands for, in seconds; -1 when it is no angle text.
double TextSeconds(const std::string &text) {
    static const std::regex dms(R"re(^(\d+)\xC2\xB0(\d\d)'(\d\d\.\d)"$)re");
    std::smatch m;
    if (!std::regex_match(text, m, dms))
        return -1.0;
    const double minutes = std::stod(m[2]), seconds = std::stod(m[3]);
    EXPECT_LT(minutes, 60.0) << text;
    EXPECT_LT(seconds, 60.0) << text;
    return std::stod(m[1]) * 3600.0 + minutes * 60.0 + seconds;
}

class AngleTextsAgree : public test::GuiTest {};

TEST_F(AngleTextsAgree, TableReportAndWorkbook) {
    const std::string path = testing::TempDir() + "tess_angle_texts.txt";
    const std::string text = VariedTraverseText();
    std::ofstream(path, std::ios::binary) << text;

    const TComputationSnapshot result = test::ComputeTableText(text);
    ASSERT_TRUE(result->Success) << RefusalReason(*result);
    ASSERT_EQ(result->Rows.size(), 1997u);

    // The computed angles, row by row, as the texts must stand for them.
    std::vector<double> expected;
    for (const TResultRow &row : result->Rows)
        for (int field : {rfHozAngle, rfAdjHozAngle, rfAzimuth})
            if (row.Has(field))
                expected.push_back(row.Value(field) * 3600.0);
    ASSERT_GT(expected.size(), 2900u);

    // Workbook: the angle cells, row by row.
    sheet::Worksheet worksheet;
    TComputationSheet computationSheet(worksheet);
    computationSheet.Fill(*result);
    std::vector<std::string> workbook;
    for (std::size_t i = 0; i < result->Rows.size(); ++i)
        for (int col : {2, 4, 5})
            if (const std::string t = worksheet.displayText(computationSheet.FirstBodyRow() + int(i), col);
                !t.empty())
                workbook.push_back(t);

    // Command line: every degree text of the table, in reading order.
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine({"compute", path}, out, err), 0) << err.str();
    std::remove(path.c_str());
    std::vector<std::string> commandLine;
    const std::regex dmsWord(R"re(\d+\xC2\xB0\d\d'\d\d\.\d")re");
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line) && line.rfind("Summary", 0) != 0;)
        for (std::sregex_iterator it(line.begin(), line.end(), dmsWord), end; it != end; ++it)
            commandLine.push_back(it->str());

    // Report: the degree texts drawn on its pages, in drawing order.
    TReportLayout report;
    report.SetResult(*result);
    report.GeneratePages(TPageGeometry{300, 300, 2480, 3508});
    std::vector<std::string> printed;
    for (int p = 0; p < report.PageCount(); ++p)
        for (const test::PlacedText &t : test::Inspect(*report.GetImage(p)).Texts)
            if (TextSeconds(t.Text.toStdString()) >= 0)
                printed.push_back(t.Text.toStdString());

    ASSERT_EQ(workbook.size(), expected.size());
    EXPECT_EQ(commandLine, workbook);
    EXPECT_EQ(printed, workbook);
    int off = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Rounded once: never more than half a tenth of a second away.
        const double seconds = TextSeconds(workbook[i]);
        if (std::abs(seconds - expected[i]) > 0.05 + 1e-6 && ++off <= 5)
            ADD_FAILURE() << workbook[i] << " for " << expected[i] << "\"";
    }
    EXPECT_EQ(off, 0);
}

} // namespace
} // namespace tess
