// The computation table's worksheet built from real result lines: title
// block, section and closure rows, column headers, body, sizes and page
// layout, checked on the worksheet model.
#include "core/AngleText.h"
#include "tests/results/ComputationSheetSupport.h"

#include "core/ResultText.h"
#include "sheet/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace tess::test {
namespace {

using sheet::BorderSide;
using sheet::CellRange;

std::string Printf(const char *format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Dms(double degrees) {
    return Utf16ToUtf8(DegreeToDMSText(TSeparatorType::stDegree, degrees));
}

// A station row of a name and its coordinates.
TResultRow StationRow(const std::string &name, double northing, double easting) {
    TResultRow row;
    row.IsStation = true;
    row.Name = name;
    row.Values[rfNorthing] = northing;
    row.Values[rfEasting] = easting;
    row.Applies = 1u << rfNorthing | 1u << rfEasting;
    return row;
}

class ComputationSheetTest : public ::testing::Test {
protected:
    void Build(std::unique_ptr<ComputedTraverse> traverse) {
        ASSERT_TRUE(traverse->Result->Success);
        owned = std::move(traverse);
        run = owned.get();
        table.Fill(*run->Result);
    }
    std::string Text(int row, int col) const { return sheet.displayText(row, col); }
    bool HasMerge(const CellRange &range) const {
        for (const CellRange &merge : sheet.merges())
            if (merge == range)
                return true;
        return false;
    }
    // Checks every body cell against the computed numbers of its row.
    void ExpectBodyMatchesRows() {
        const std::vector<TResultRow> &rows = run->Result->Rows;
        const int first = table.FirstBodyRow();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = first + static_cast<int>(i);
            const TResultRow &item = rows[i];
            SCOPED_TRACE("line " + std::to_string(i) + ": " + run->Result->CalcStrings[i]);
            EXPECT_EQ(sheet.format(row, 5).background,
                      item.IsStation ? TComputationSheet::CLEARGREEN : sheet::White);
            if (item.IsStation) {
                EXPECT_EQ(sheet.kind(row, 0), sheet::CellKind::Number);
                EXPECT_EQ(Text(row, 0), std::to_string(i / 2 + 1));
            } else {
                EXPECT_TRUE(sheet.cell(row, 0).isEmpty());
            }
            EXPECT_EQ(Text(row, 1), item.Name);
            for (int j = 1; j < ResultFieldCount; ++j) {
                const int col = j + 1;
                SCOPED_TRACE("field " + std::to_string(j));
                if (!item.Has(j)) {
                    EXPECT_TRUE(sheet.cell(row, col).isEmpty());
                    continue;
                }
                if (j == 1 || j == 3 || j == 4) {
                    EXPECT_EQ(sheet.kind(row, col), sheet::CellKind::Text);
                    EXPECT_EQ(Text(row, col), Dms(item.Value(j)));
                } else {
                    // The computed figure itself, not a rounded text of it.
                    EXPECT_EQ(sheet.kind(row, col), sheet::CellKind::Number);
                    EXPECT_EQ(sheet.cell(row, col).number(), item.Value(j));
                    const std::string pattern = j == 2 ? "0.00" : j <= 10 ? "0.000" : "#,##0.000";
                    EXPECT_EQ(sheet.format(row, col).numberFormat, pattern);
                }
                EXPECT_EQ(sheet.format(row, col).horizontalAlignment, sheet::HorizontalAlignment::Right);
                EXPECT_EQ(sheet.effectiveFont(row, col).sizePt, 9);
                EXPECT_EQ(sheet.effectiveFont(row, col).name, "Tahoma");
            }
        }
    }

    sheet::Worksheet sheet;
    TComputationSheet table{sheet};
    std::unique_ptr<ComputedTraverse> owned;
    const ComputedTraverse *run = nullptr;
};

TEST_F(ComputationSheetTest, OneSectionLoop) {
    Build(Compute(ReadExample("closed-loop.txt")));
    const TSummaryResult &summary = run->Result->SummaryResult;
    ASSERT_EQ(table.SectionCount(), 1);
    ASSERT_EQ(run->Result->CalcStrings.size(), 13u);
    // The check lines below the body, after a blank row.
    const int checks = static_cast<int>(ResultCheckTexts(*run->Result).size());
    ASSERT_GT(checks, 0);
    EXPECT_EQ(table.RowCountNeeded(), 1 + 13 + 12 + 1 + checks);

    // Title block.
    EXPECT_EQ(Text(0, 0), "TRAVERSE COMPUTATION");
    EXPECT_TRUE(HasMerge({0, 0, 0, 13}));
    const sheet::CellFormat &title = sheet.format(0, 0);
    EXPECT_EQ(title.font.name, "Tahoma");
    EXPECT_EQ(title.font.sizePt, 14);
    EXPECT_TRUE(title.font.style.bold);
    EXPECT_EQ(title.font.color, (sheet::Color{128, 0, 128}));
    EXPECT_EQ(title.horizontalAlignment, sheet::HorizontalAlignment::Center);
    EXPECT_EQ(sheet.format(0, 13).border(BorderSide::Right), TComputationSheet::THIN_BORDER);
    EXPECT_EQ(Text(1, 0), "Survey Division");
    EXPECT_TRUE(HasMerge({1, 0, 1, 13}));
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"Project : Canal survey", "Location : Nakhon Pathom"},
        {"Loop No. : 3", "Observed Date : 12/03/2024"},
        {"From Station : A", "To Station : B"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(2 + i, 0), labels[i].first);
        EXPECT_EQ(Text(2 + i, 7), labels[i].second);
        EXPECT_TRUE(HasMerge({2 + i, 0, 2 + i, 6}));
        EXPECT_TRUE(HasMerge({2 + i, 7, 2 + i, 13}));
        EXPECT_EQ(sheet.format(2 + i, 7).font.color, (sheet::Color{0, 128, 128}));
        EXPECT_EQ(sheet.format(2 + i, 7).font.sizePt, 12);
        EXPECT_EQ(sheet.format(2 + i, 7).horizontalAlignment, sheet::HorizontalAlignment::Left);
    }

    // Section and closure rows.
    EXPECT_EQ(Text(5, 0), Printf("Error angle = %3.2f second", summary.ErrorAngles[0] * 3600));
    EXPECT_EQ(Text(5, 7), Printf("Correction angle = %3.2f second", summary.CorrAngles[0] * 3600));
    EXPECT_EQ(Text(5, 0), "Error angle = 4.00 second");
    EXPECT_EQ(sheet.format(5, 0).font.color, (sheet::Color{128, 0, 0}));
    EXPECT_FALSE(sheet.format(5, 0).font.style.bold);
    EXPECT_EQ(Text(6, 0), "Mean Latitude = N/A");
    EXPECT_EQ(Text(6, 7), "Combined Scale Factor = N/A");
    EXPECT_EQ(Text(7, 0), "Sum Observed Distance = 1,104.020 m.");
    EXPECT_EQ(Text(7, 7), "Sum Grid Distance = N/A");
    EXPECT_EQ(Text(8, 0), Printf("Error in Northing = %5.3f m.", summary.ErrorNorthing));
    EXPECT_EQ(Text(8, 7), Printf("Error in Easting = %5.3f m.", summary.ErrorEasting));
    EXPECT_EQ(Text(9, 0), Printf("Linear Closure = %5.3f m.", summary.Misclosure));
    EXPECT_EQ(Text(9, 7), "Closing Ratio = 1 : 116,417");
    EXPECT_EQ(sheet.format(9, 7).font.color, (sheet::Color{0, 0, 128}));
    EXPECT_EQ(sheet.format(8, 7).font.color, (sheet::Color{0, 0, 255}));
    for (int row = 0; row <= 11; ++row)
        EXPECT_EQ(sheet.format(row, 14).border(BorderSide::Left), TComputationSheet::THIN_BORDER) << row;
    EXPECT_EQ(sheet.format(12, 14).border(BorderSide::Left), sheet::BorderLine{});

    // Column headers in rows 11 and 12.
    EXPECT_EQ(table.HeaderRow(), 10);
    EXPECT_EQ(Text(10, 0), "No.");
    EXPECT_TRUE(HasMerge({10, 0, 11, 0}));
    EXPECT_EQ(Text(10, 2), "Observed\r\nAngle");
    EXPECT_TRUE(HasMerge({10, 7, 11, 7}));
    EXPECT_EQ(Text(10, 10), "Correction");
    EXPECT_TRUE(HasMerge({10, 10, 10, 11}));
    EXPECT_EQ(Text(11, 10), "Lat.");
    EXPECT_EQ(Text(11, 11), "Dep.");
    EXPECT_EQ(Text(10, 12), "Adjusted Coordinates");
    EXPECT_TRUE(HasMerge({10, 12, 10, 13}));
    EXPECT_EQ(Text(11, 12), "Northing");
    EXPECT_EQ(Text(11, 13), "Easting");
    // Title block, header pairs, one merge per check line.
    EXPECT_EQ(sheet.merges().size(), 1u + 1 + 6 + 2 + 8 + 10 + 2 + checks);
    for (int col = 0; col <= 13; ++col) {
        const sheet::CellFormat &header = sheet.format(11, col);
        EXPECT_EQ(header.background, TComputationSheet::DARKGREEN) << col;
        // The text colour is set on the cell that shows a caption.
        const int captionRow = (col == 11 || col == 13) ? 11 : 10;
        EXPECT_EQ(sheet.format(captionRow, col).font.color, sheet::White) << col;
        EXPECT_EQ(header.wordWrap, col >= 2 && col <= 7) << col;
    }

    // Body from row 13.
    EXPECT_EQ(table.FirstBodyRow(), 12);
    EXPECT_EQ(Text(12, 0), "1");
    EXPECT_EQ(Text(12, 1), "A");
    EXPECT_EQ(sheet.format(12, 1).horizontalAlignment, sheet::HorizontalAlignment::Center);
    EXPECT_EQ(Text(12, 12), "1,498,210.000");
    EXPECT_EQ(Text(13, 5), "31\u00b001'47.6\"");
    EXPECT_EQ(Text(13, 6), "224.780");
    EXPECT_EQ(Text(14, 3), "0.80");
    ExpectBodyMatchesRows();
    for (int row = 11; row <= 24; ++row)
        for (BorderSide side : {BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right})
            EXPECT_EQ(sheet.format(row, 13).border(side), TComputationSheet::THIN_BORDER) << row;
    EXPECT_EQ(sheet.format(25, 0).border(BorderSide::Top), sheet::BorderLine{});
}

TEST_F(ComputationSheetTest, SizesAndPageLayout) {
    Build(Compute(ReadExample("closed-loop.txt")));
    const std::vector<int> widths = {40, 85, 85, 45, 85, 85, 80, 80, 70, 70, 65, 65, 100, 100, 2};
    for (int col = 0; col < 15; ++col)
        EXPECT_EQ(sheet.columnWidth(col), widths[col]) << col;
    const std::vector<std::pair<int, int>> heights = {{0, 35},  {1, 35},  {2, 30},  {3, 26},
                                                      {4, 26},  {5, 26},  {9, 26},  {10, 22},
                                                      {11, 22}, {12, 26}, {24, 26}, {25, 25}};
    for (auto [row, height] : heights)
        EXPECT_EQ(sheet.rowHeight(row), height) << row;
    EXPECT_EQ(sheet.defaultFont().name, "Tahoma");
    EXPECT_EQ(sheet.defaultFont().sizePt, 10);

    const sheet::PageLayout &layout = sheet.pageLayout();
    EXPECT_EQ(layout.orientation, sheet::PageOrientation::Portrait);
    EXPECT_DOUBLE_EQ(layout.margins.leftMm, 18);
    EXPECT_DOUBLE_EQ(layout.margins.rightMm, 5);
    EXPECT_DOUBLE_EQ(layout.margins.topMm, sheet::PageMargins{}.topMm);
    EXPECT_TRUE(layout.fitToPages);
    EXPECT_EQ(layout.fitWidthPages, 1);
    EXPECT_EQ(layout.fitHeightPages, 0);
    ASSERT_EQ(layout.printRanges.size(), 1u);
    const int checkRows = 1 + static_cast<int>(ResultCheckTexts(*run->Result).size());
    EXPECT_EQ(layout.printRanges[0], (CellRange{0, 0, 12 + 1 + 13 - 1 + checkRows, 14}));
    EXPECT_EQ(layout.repeatedRows, (sheet::LineSpan{10, 11}));
    EXPECT_EQ(layout.footer, "&RPage &P of &N");
}

TEST_F(ComputationSheetTest, OpenTraverseHasNoSectionRowsAndNoCorrections) {
    Build(Compute(ReadExample("open-traverse.txt")));
    ASSERT_TRUE(run->Result->Settings.IsOpenTraverse);
    EXPECT_EQ(table.SectionCount(), 0);
    EXPECT_EQ(Text(5, 0), "Mean Latitude = N/A");
    EXPECT_EQ(table.HeaderRow(), 9);
    EXPECT_EQ(Text(9, 0), "No.");
    EXPECT_EQ(table.FirstBodyRow(), 11);
    EXPECT_EQ(Text(11, 1), "P0");
    for (int row : {5, 8})
        EXPECT_EQ(sheet.rowHeight(row), 26) << row;
    for (int row : {9, 10})
        EXPECT_EQ(sheet.rowHeight(row), 22) << row;
    const int lines = static_cast<int>(run->Result->CalcStrings.size());
    for (int i = 0; i < lines; ++i) {
        const int row = 11 + i;
        for (int col : {3, 10, 11})
            EXPECT_TRUE(sheet.cell(row, col).isEmpty()) << "row " << row << " column " << col;
    }
    EXPECT_FALSE(sheet.cell(11 + 2, 2).isEmpty()) << "observed angle of P1";
    EXPECT_FALSE(sheet.cell(11 + 3, 8).isEmpty()) << "latitude of the leg P1-S1";
    ExpectBodyMatchesRows();
    EXPECT_EQ(sheet.pageLayout().repeatedRows, (sheet::LineSpan{9, 10}));
}

TEST_F(ComputationSheetTest, UtmWithAScaleFactor) {
    TUTMProjectionPacked utm{};
    utm.UseUTM = true;
    utm.ScaleFactor = 0.9996;
    Build(Compute(ReadExample("link-traverse.txt"), utm));
    EXPECT_EQ(Text(0, 0), "TRAVERSE COMPUTATION ON UTM");
    const int s = table.SectionCount();
    EXPECT_EQ(Text(5 + s, 0), "Mean Latitude = N/A");
    EXPECT_EQ(Text(5 + s, 7), "Combined Scale Factor = 0.99960000");
    EXPECT_EQ(Text(6 + s, 7), "Sum Grid Distance = " +
                                  sheet::formatNumber(run->Result->SummaryResult.SumGridDist, "#,##0.000") +
                                  " m.");
    // Traverse legs carry a grid distance; the links between fixed stations do not.
    const int first = table.FirstBodyRow();
    EXPECT_TRUE(sheet.cell(first + 1, 7).isEmpty());
    EXPECT_EQ(sheet.kind(first + 3, 7), sheet::CellKind::Number);
    ExpectBodyMatchesRows();
}

TEST_F(ComputationSheetTest, UtmWithAMeanElevation) {
    TUTMProjectionPacked utm{};
    utm.UseUTM = true;
    utm.UseMeanElevation = true;
    utm.MeanElevation = 5;
    Build(Compute(ReadExample("link-traverse.txt"), utm));
    const int s = table.SectionCount();
    const double latitude = run->Result->SummaryResult.MeanLatitude;
    ASSERT_GT(latitude, 10);
    EXPECT_EQ(Text(5 + s, 0),
              "Mean Latitude = " + Utf16ToUtf8(DegreeToDMSText(TSeparatorType::stDegree, latitude)));
    EXPECT_EQ(Text(5 + s, 7), "Mean Elevation =  5.0 m.");
    // South of the equator the latitude says so.
    TComputationResult south = *run->Result;
    south.SummaryResult.MeanLatitude = -latitude;
    table.Fill(south);
    EXPECT_EQ(Text(5 + s, 0),
              "Mean Latitude = " + Utf16ToUtf8(DegreeToDMSText(TSeparatorType::stDegree, latitude)) + "S");
}

TEST_F(ComputationSheetTest, LeastSquaresAddsPrecisionAndResidualColumns) {
    Build(Compute(ReadExample("link-traverse.txt"), {}, TAdjustmentMethod::LeastSquares));
    const int captions = table.FirstBodyRow() - 2;
    // Seven columns after the fourteen of every computation, under their groups.
    EXPECT_EQ(Text(captions, 14), "Std. Dev. (m)");
    EXPECT_EQ(Text(captions + 1, 14), "N");
    EXPECT_EQ(Text(captions, 16), "Error Ellipse");
    EXPECT_EQ(Text(captions, 19), "Residual");
    EXPECT_EQ(Text(captions + 1, 20), "Dist.(m)");
    const std::vector<TAdjustedItem> &items = run->Result->Adjustment.Items;
    const int first = table.FirstBodyRow();
    int precise = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const int row = first + static_cast<int>(i);
        if (items[i].HasPrecision) {
            ++precise;
            EXPECT_EQ(sheet.cell(row, 14).number(), items[i].SigmaNorthingM);
            EXPECT_EQ(sheet.cell(row, 16).number(), items[i].EllipseMajorM);
            EXPECT_EQ(sheet.format(row, 16).numberFormat, "0.0000");
        } else {
            EXPECT_TRUE(sheet.cell(row, 14).isEmpty());
        }
        if (items[i].HasDistanceResidual) {
            EXPECT_EQ(sheet.cell(row, 20).number(), items[i].DistanceResidualM);
        }
    }
    EXPECT_EQ(precise, 5); // T1 to T5
    // The statistics lines below the body, after one blank row.
    const int below = first + static_cast<int>(items.size()) + 1;
    EXPECT_EQ(Text(below, 0), "Adjustment : least-squares");
    EXPECT_EQ(Text(below + 1, 0).rfind("Variance factor : ", 0), 0u);
}

// The section's correction line and the correction column's caption say
// what corrected the angles: an equal share, or each angle's own residual.
TEST_F(ComputationSheetTest, LeastSquaresNamesTheAngleCorrectionsResiduals) {
    struct Case {
        TAdjustmentMethod method;
        const char *correction;
        const char *caption;
    };
    const Case cases[] = {
        {TAdjustmentMethod::Compass, "Correction angle = -0.22 second", "Corr.\r\n(sec.)"},
        {TAdjustmentMethod::LeastSquares, "Correction angle = least-squares residuals", "Resid.\r\n(sec.)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        Build(Compute(ReadExample("link-traverse.txt"), {}, c.method));
        EXPECT_EQ(Text(5, 0), "Error angle = -1.52 second");
        EXPECT_EQ(Text(5, 7), c.correction);
        EXPECT_EQ(Text(table.HeaderRow(), 3), c.caption);
    }
}

TEST_F(ComputationSheetTest, AFailedTestIsWrittenInRed) {
    // The loop's angles miss the first-order allowance and meet the default's.
    for (const auto &[standard, failed] : {std::pair{"first", true}, std::pair{"third-II", false}}) {
        SCOPED_TRACE(standard);
        Build(Compute(ReadExample("closed-loop.txt"), {}, TAdjustmentMethod::Compass, nullptr,
                      *ParseClosureStandard(standard)));
        const std::vector<TCheckText> checks = ResultCheckTexts(*run->Result);
        const int first = table.FirstBodyRow() + table.LineCount() + 1;
        bool sawAngles = false;
        for (std::size_t k = 0; k < checks.size(); ++k) {
            const int row = first + static_cast<int>(k);
            EXPECT_EQ(Text(row, 0), checks[k].Line());
            const sheet::Color expected =
                checks[k].Passed == false ? sheet::Color{192, 0, 0} : sheet::Color{sheet::Black};
            EXPECT_EQ(sheet.effectiveFont(row, 0).color, expected) << Text(row, 0);
            if (Text(row, 0).rfind("Angle section  1 : ", 0) == 0) {
                sawAngles = true;
                EXPECT_EQ(checks[k].Passed == false, failed);
            }
        }
        EXPECT_TRUE(sawAngles);
    }
}

TEST_F(ComputationSheetTest, TwoSectionsAreNumbered) {
    // A control azimuth typed in the middle of the loop splits it in two.
    std::string text = ReadExample("closed-loop.txt");
    const std::string leg = "\t\t\t240.150";
    ASSERT_NE(text.find(leg), std::string::npos);
    text.replace(text.find(leg), leg.size(), "\t\t144.0118\t240.150");
    Build(Compute(text));
    ASSERT_EQ(table.SectionCount(), 2);
    const TSummaryResult &summary = run->Result->SummaryResult;
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(Text(4 + k, 0), "Error angle section " + std::to_string(k) + " = " +
                                      Printf("%3.2f", summary.ErrorAngles[k - 1] * 3600) + " second");
        EXPECT_EQ(Text(4 + k, 7), "Correction angle section " + std::to_string(k) + " = " +
                                      Printf("%3.2f", summary.CorrAngles[k - 1] * 3600) + " second");
    }
    EXPECT_EQ(Text(7, 0), "Mean Latitude = N/A");
    EXPECT_EQ(Text(11, 0), "No.");
    EXPECT_EQ(table.FirstBodyRow(), 13);
    EXPECT_EQ(sheet.rowHeight(7), 26);
    EXPECT_EQ(sheet.rowHeight(11), 22);
    ExpectBodyMatchesRows();
}

TEST_F(ComputationSheetTest, SummaryTextsFromAHandMadeSummary) {
    TSummaryResult summary;
    summary.ItemCount = 0;
    summary.ErrorAngles = {12.5 / 3600};
    summary.CorrAngles = {-2.5 / 3600};
    summary.SumObsDist = 123456.789;
    summary.ErrorNorthing = -0.0084;
    summary.Misclosure = 12.3456;
    summary.ClosingRatio = 15234.7;
    summary.HasClosure = true;
    table.SetSummaryResult(summary);
    table.SetRows({});
    table.FillAndFormatHeaders();
    EXPECT_EQ(Text(5, 0), "Error angle = 12.50 second");
    EXPECT_EQ(Text(5, 7), "Correction angle = -2.50 second");
    EXPECT_EQ(Text(6, 7), "Combined Scale Factor = N/A");
    EXPECT_EQ(Text(7, 0), "Sum Observed Distance = 123,456.789 m.");
    EXPECT_EQ(Text(8, 0), "Error in Northing = -0.008 m.");
    EXPECT_EQ(Text(9, 0), "Linear Closure = 12.346 m.");
    EXPECT_EQ(Text(9, 7), "Closing Ratio = 1 : 15,235");
    EXPECT_EQ(table.RowCountNeeded(), 13);

    // A summary without a closure (open traverse, closing azimuth only) has
    // no closure figures to show.
    summary.HasClosure = false;
    table.SetSummaryResult(summary);
    table.FillAndFormatHeaders();
    EXPECT_EQ(Text(8, 0), "Error in Northing = N/A");
    EXPECT_EQ(Text(8, 7), "Error in Easting = N/A");
    EXPECT_EQ(Text(9, 0), "Linear Closure = N/A");
    EXPECT_EQ(Text(9, 7), "Closing Ratio = 1 : N/A");
}

TEST_F(ComputationSheetTest, NumberTexts) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {FormatFloat(12.5, 3, 2), "12.50"},
        {FormatFloat(0.8, 3, 2), "0.80"},
        {FormatFloat(5, 4, 1), " 5.0"},
        {FormatFloat(-0.0084, 5, 3), "-0.008"},
        {FormatFloat(0.0004, 5, 3), "0.000"},
        {FormatFloat(0.9996, 0, 8), "0.99960000"},
        {FormatGrouped(15234.7, 7, 0), " 15,235"},
        {FormatGrouped(0, 8, 3), "   0.000"},
        {FormatGrouped(1234567.8915, 8, 3), "1,234,567.892"},
        {FormatGrouped(-1234.5, 8, 3), "-1,234.500"},
        {FormatGrouped(999.9996, 8, 3), "1,000.000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, c.expected);

    const std::string thai = "\xe0\xb8\x81"; // one three-byte character
    std::string text(254, 'x');
    text += thai;
    EXPECT_EQ(CutUtf8(text, 255), std::string(254, 'x'));
    EXPECT_EQ(CutUtf8(text, 257), text);
    EXPECT_EQ(CutUtf8("short", 255), "short");
}

TEST_F(ComputationSheetTest, LongTextsAreCut) {
    TTessarovindaInfoHeaderPackedEx info{};
    SetInfoText(info, iiProjectName, std::u16string(200, u'\u0e01')); // 600 bytes of Thai
    table.SetInfoHeader(info);
    table.FillAndFormatHeaders();
    const std::string project = Text(2, 0);
    EXPECT_LE(project.size(), 255u);
    EXPECT_EQ(project.rfind("Project : ", 0), 0u);
    EXPECT_EQ((project.size() - std::string("Project : ").size()) % 3, 0u) << "cut inside a character";
    EXPECT_GT(project.size(), 250u);

    // Only the name of a body line is cut; the figures after it stay whole.
    std::string thaiName;
    for (int i = 0; i < 100; ++i)
        thaiName += "\xe0\xb8\x81"; // 300 bytes
    for (const std::string &name : {std::string(240, 'N'), std::string(300, 'N'), thaiName}) {
        SCOPED_TRACE(name.size());
        table.SetRows({StationRow(name, 1000.0, 2000.0)});
        const int row = table.FirstBodyRow();
        EXPECT_EQ(Text(row, 1), CutUtf8(name, 255));
        EXPECT_EQ(Text(row, 1).size() % (name == thaiName ? 3 : 1), 0u);
        EXPECT_EQ(Text(row, 12), "1,000.000");
        EXPECT_EQ(Text(row, 13), "2,000.000");
    }
}

TEST_F(ComputationSheetTest, ASmallerTableLeavesNothingOfTheLargerOne) {
    std::string text = ReadExample("closed-loop.txt");
    text.replace(text.find("\t\t\t240.150"), 10, "\t\t144.0118\t240.150");
    Build(Compute(text));
    // The last row written: the body, a blank row, the check lines.
    const auto lastRow = [this] {
        return table.FirstBodyRow() + static_cast<int>(run->Result->CalcStrings.size()) - 1 + 1 +
               static_cast<int>(ResultCheckTexts(*run->Result).size());
    };
    const int oldLast = lastRow();
    Build(Compute(ReadExample("open-traverse.txt")));
    const int last = lastRow();
    EXPECT_LT(last, oldLast);
    for (int row = last + 1; row <= oldLast; ++row) {
        for (int col = 0; col <= 14; ++col) {
            EXPECT_TRUE(sheet.cell(row, col).isEmpty()) << row << ", " << col;
            EXPECT_EQ(sheet.formatIndex(row, col), sheet::FormatTable::DefaultIndex) << row << ", " << col;
        }
        EXPECT_FALSE(sheet.hasRowHeight(row)) << row;
        EXPECT_FALSE(sheet.mergeAt(row, 0).has_value()) << row;
    }
    EXPECT_FALSE(sheet.mergeAt(12, 0).has_value()) << "the old header row is a body row now";
}

} // namespace
} // namespace tess::test
