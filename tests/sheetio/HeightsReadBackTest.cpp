// The heights in every workbook format, read back by the independent readers
// (openpyxl, xlrd, odfpy, Python's csv): the heights' captions over their
// columns, each figure in its cell on its row, and the vertical checks below
// the table.
#include "tests/ExampleTraverse.h"
#include "tests/sheetio/SheetioTestSupport.h"

#include "core/AngleText.h"

#include <gtest/gtest.h>

namespace tess::test {
namespace {

using nlohmann::json;
using sheetio::SpreadsheetFormat;

// Computes one link traverse with heights, fills a worksheet from it, writes that sheet in four
// formats and compares what an outside reader finds with the result still in memory. The reader's
// cells arrive as a JSON object keyed by "row,col", counted from zero, which Key builds. Column
// positions come from FormColumns and row positions from the table itself, so the checks follow
// the layout instead of fixed cell addresses.
std::string Key(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}

// The decimals of a column's number format ("0.000", "#,##0.000", "0.0000").
int Decimals(const char *format) {
    // Counts every character after the first point, so the format must end with its decimals:
    // "#,##0.000" has 9 characters and its point at index 5, giving 9 - 5 - 1 = 3. A format
    // without a point gives 0.
    const std::string f = format;
    const std::size_t point = f.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(f.size() - point - 1);
}

TEST(HeightsReadBack, EveryFormatShowsTheHeightsColumnsAndChecks) {
    const TComputationSnapshot result = ComputeExampleWithHeights("link-traverse.txt", LinkTraverseHeights(),
                                                                  TAdjustmentMethod::LeastSquares);
    sheet::Worksheet sheet;
    TComputationSheet table(sheet);
    table.Fill(*result);
    const std::vector<TResultColumn> columns = FormColumns(*result);
    struct Shown {
        int field;
        const char *group, *caption;
    };
    // An empty group marks a column whose caption stands alone in the first header row.
    const Shown heights[] = {{rfHeightDifference, "Height Difference", "Observed"},
                             {rfCorrHeightDifference, "Height Difference", "Corrected"},
                             {rfElevation, "", "Elevation"},
                             {rfSigmaElevation, "Std. Dev. (m)", "H"},
                             {rfHeightResidual, "Residual", "Height(m)"}};
    ScratchFolder folder;
    const struct {
        SpreadsheetFormat format;
        const char *reader;
    } formats[] = {{SpreadsheetFormat::Xlsx, "openpyxl"},
                   {SpreadsheetFormat::Biff8, "xlrd"},
                   {SpreadsheetFormat::Ods, "odf"},
                   {SpreadsheetFormat::Csv, "csv"}};
    for (const auto &f : formats) {
        SCOPED_TRACE(sheetio::FormatName(f.format));
        const std::string path = folder.file(std::string("heights") + sheetio::DefaultExtension(f.format));
        TFileError error;
        ASSERT_TRUE(sheetio::WriteWorkbook(sheet, f.format, path, error)) << error.Message();
        const json cells = ReadBack(f.reader, path)["cells"];
        // Gives an empty string for a cell that is absent or not a text. The contains test has to
        // come first, because operator[] on a const json object must not be given a missing key.
        auto text = [&cells](int row, int col) {
            const std::string key = Key(row, col);
            return cells.contains(key) && cells[key]["v"].is_string() ? cells[key]["v"].get<std::string>()
                                                                      : std::string();
        };
        for (const Shown &h : heights) {
            SCOPED_TRACE(h.caption);
            const auto at = std::find_if(columns.begin(), columns.end(),
                                         [&](const TResultColumn &c) { return c.Field == h.field; });
            ASSERT_NE(at, columns.end());
            const int col = static_cast<int>(at - columns.begin());
            // A column of a group has its caption under the group's; one of
            // its own, in the first header row.
            if (*h.group) {
                // A group's caption is held by the first of its columns only, so walk left from an
                // empty cell while the neighbour belongs to the same group. With the caption in
                // column 10 and the field in column 11, first goes from 11 to 10 and stops at the
                // text.
                int first = col;
                while (first > 0 && text(table.HeaderRow(), first).empty() &&
                       columns[static_cast<std::size_t>(first - 1)].Group == at->Group)
                    --first;
                EXPECT_EQ(text(table.HeaderRow(), first), h.group);
                EXPECT_EQ(text(table.HeaderRow() + 1, col), h.caption);
            } else {
                EXPECT_EQ(text(table.HeaderRow(), col), h.caption);
            }
            int figures = 0;
            for (std::size_t i = 0; i < result->Rows.size(); ++i) {
                const TResultRow &row = result->Rows[i];
                const std::string key = Key(table.FirstBodyRow() + static_cast<int>(i), col);
                // A figure the row doesn't have must leave no cell behind, not a zero or an empty
                // text.
                if (!row.Has(h.field)) {
                    EXPECT_FALSE(cells.contains(key)) << key;
                    continue;
                }
                ++figures;
                ASSERT_TRUE(cells.contains(key)) << key;
                const json &v = cells[key]["v"];
                // CSV carries only the figure as shown, so it is compared as text rounded to the
                // column's decimals; the other formats must hold the unrounded number.
                if (f.format == SpreadsheetFormat::Csv)
                    EXPECT_EQ(v.get<std::string>(),
                              FormatFixed(row.Value(h.field), Decimals(at->NumberFormat)))
                        << key;
                else
                    EXPECT_NEAR(v.get<double>(), row.Value(h.field), 1e-12) << key;
            }
            // Without this, a column whose rows all lack the value would pass with nothing
            // compared.
            EXPECT_GT(figures, 0);
        }
        // The vertical check below the table.
        bool checked = false;
        // Searches all cells, since the row of the check isn't worked out here; find() == 0
        // requires the text to begin with these words, and the misclosure figures after them are
        // left open.
        for (const auto &[key, cell] : cells.items())
            checked = checked ||
                      (cell["v"].is_string() &&
                       cell["v"].get<std::string>().find("Vertical section  1 : BM2 - BM3, misclosure") == 0);
        EXPECT_TRUE(checked);
    }
}

} // namespace
} // namespace tess::test
