// The computation table as a widget: the sheet it shows, its headers, sizes,
// merged captions and colours, offscreen.
#include "results/PrintOutSpreadSheet.h"
#include "tests/grid/GridWidgetTestSupport.h"
#include "tests/ExampleTraverse.h"
#include "tests/results/ComputationSheetSupport.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tess::test {
namespace {

using PrintOutSpreadSheetTest = QtWidgetTest;

// Everything a workbook keeps of a sheet is the same in both.
void ExpectSameSheet(const sheet::Worksheet &shown, const sheet::Worksheet &written) {
    ASSERT_EQ(shown.usedRange(), written.usedRange());
    const sheet::CellRange used = *written.usedRange();
    // One column and one row past the table, where a larger one would have left something.
    for (int row = 0; row <= used.lastRow + 1; ++row) {
        for (int col = 0; col <= used.lastCol + 1; ++col) {
            SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(col));
            EXPECT_EQ(shown.kind(row, col), written.kind(row, col));
            EXPECT_EQ(shown.cellText(row, col), written.cellText(row, col));
            EXPECT_EQ(shown.format(row, col), written.format(row, col));
        }
    }
    EXPECT_EQ(shown.merges(), written.merges());
    EXPECT_EQ(shown.defaultFont(), written.defaultFont());
    EXPECT_EQ(shown.defaultRowHeight(), written.defaultRowHeight());
    EXPECT_EQ(shown.defaultColumnWidth(), written.defaultColumnWidth());
    for (int row = 0; row < std::max(shown.sizedRowEnd(), written.sizedRowEnd()); ++row)
        EXPECT_EQ(shown.hasRowHeight(row) ? shown.rowHeight(row) : -1,
                  written.hasRowHeight(row) ? written.rowHeight(row) : -1)
            << "row " << row;
    for (int col = 0; col < std::max(shown.sizedColumnEnd(), written.sizedColumnEnd()); ++col)
        EXPECT_EQ(shown.hasColumnWidth(col) ? shown.columnWidth(col) : -1,
                  written.hasColumnWidth(col) ? written.columnWidth(col) : -1)
            << "column " << col;
    EXPECT_EQ(shown.pageLayout(), written.pageLayout());
}

TEST_F(PrintOutSpreadSheetTest, StartsEmptyWithSixteenColumnsAndHeaders) {
    TPrintOutSpreadSheet table(nullptr, 1.0);
    EXPECT_EQ(table.gridColumnCount(), 16);
    EXPECT_EQ(table.gridRowCount(), 500);
    EXPECT_TRUE(table.showsHeaders());
    EXPECT_FALSE(table.isEditingEnabled());
    EXPECT_FALSE(table.worksheet().usedRange().has_value());
}

TEST_F(PrintOutSpreadSheetTest, ShowsTheFilledSheet) {
    const auto run = Compute(ReadExample("closed-loop.txt"));
    ASSERT_TRUE(run->Result->Success);
    TPrintOutSpreadSheet table(nullptr, 1.5);
    table.Fill(*run->Result);
    // One section, 13 lines, the title block and headers; a blank row and the check lines.
    EXPECT_EQ(table.gridRowCount(),
              1 + 13 + 12 + 1 + static_cast<int>(ResultCheckTexts(*run->Result).size()));
    EXPECT_EQ(table.columnSpan(0, 0), 14);
    EXPECT_EQ(table.columnSpan(2, 7), 7);
    EXPECT_EQ(table.rowSpan(10, 0), 2);
    EXPECT_EQ(table.columnSpan(10, 12), 2);
    EXPECT_EQ(table.columnWidth(0), 60);
    EXPECT_EQ(table.columnWidth(14), 3);
    EXPECT_EQ(table.rowHeight(0), 53);
    EXPECT_EQ(table.rowHeight(10), 33);
    EXPECT_EQ(table.rowHeight(12), 39);
    EXPECT_EQ(table.rowHeight(25), 38) << "the default 25";
    EXPECT_EQ(table.sheetModel()->data(table.sheetModel()->index(12, 12)).toString(),
              QString("1,498,210.000"));

    table.resize(1400, 900);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    const QImage image = Snapshot(table.viewport());
    const auto corner = [&](int col, int row) {
        return PixelAt(image, table.cellRect(col, row).topLeft() + QPoint(3, 3));
    };
    EXPECT_EQ(corner(1, 11), QColor(35, 86, 55)) << "header";
    EXPECT_EQ(corner(1, 12), QColor(218, 239, 226)) << "station row";
    EXPECT_EQ(corner(1, 13), QColor(Qt::white)) << "link row";
}

// A long station name shows whole, and the column captions stay in view
// while the rows scroll under them.
TEST_F(PrintOutSpreadSheetTest, LongNamesShowWholeAndTheCaptionsStayInView) {
    std::string text = ReadExample("closed-loop.txt");
    text.replace(text.find("B\t226.3607"), 1, "BM4-NORTH-FENCE-POST");
    const auto run = Compute(text);
    ASSERT_TRUE(run->Result->Success);
    TPrintOutSpreadSheet table(nullptr, 1.0);
    table.Fill(*run->Result);
    const int first = table.ComputationSheet().FirstBodyRow();
    int row = first;
    int col = 0;
    while (col < table.gridColumnCount() && table.worksheet().displayText(row + 2, col) != "BM4-NORTH-FENCE-POST")
        ++col;
    ASSERT_LT(col, table.gridColumnCount()) << "the renamed station's row";
    EXPECT_FALSE(table.TextIsCut(col, row + 2));
    EXPECT_GT(table.columnWidth(col), table.worksheet().columnWidth(col));

    table.resize(1000, 400);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_EQ(table.repeatedRowsBand(), nullptr);
    table.verticalScrollBar()->setValue(first + 8);
    QCoreApplication::processEvents();
    const QWidget *band = table.repeatedRowsBand();
    ASSERT_NE(band, nullptr);
    const int header = table.ComputationSheet().HeaderRow();
    EXPECT_EQ(band->height(), table.rowHeight(header) + table.rowHeight(header + 1));
    const QImage shown = Snapshot(&table);
    EXPECT_EQ(PixelAt(shown, band->geometry().topLeft() + QPoint(table.columnViewportPosition(1) + 3, 3)),
              QColor(35, 86, 55))
        << "the captions' colour at the top";
}

TEST_F(PrintOutSpreadSheetTest, ClearContentsEmptiesTheSheet) {
    const auto run = Compute(ReadExample("open-traverse.txt"));
    TPrintOutSpreadSheet table(nullptr, 1.0);
    table.Fill(*run->Result);
    table.ClearContents();
    EXPECT_FALSE(table.worksheet().usedRange().has_value());
    EXPECT_TRUE(table.worksheet().merges().empty());
    EXPECT_EQ(table.columnSpan(0, 0), 1);
}

TEST_F(PrintOutSpreadSheetTest, HoldsWhatAWorkbookOfTheSameComputationHolds) {
    // The window saves its own sheet; the command line fills a new one. A
    // wider table and a longer one come first, so whatever they left would show.
    TPrintOutSpreadSheet table(nullptr, 1.0);
    const TUTMProjectionPacked plane{};
    TUTMProjectionPacked meanElevation{};
    meanElevation.UseUTM = true;
    meanElevation.UseMeanElevation = true;
    meanElevation.MeanElevation = 5.0;
    // The closed loop with a control azimuth typed in the middle: two sections.
    std::string twoSections = ReadExample("closed-loop.txt");
    twoSections.replace(twoSections.find("\t\t\t240.150"), 10, "\t\t144.0118\t240.150");
    const struct {
        std::string text;
        TUTMProjectionPacked utm;
        TAdjustmentMethod method;
    } cases[] = {
        {ReadExample("link-traverse.txt"), plane, TAdjustmentMethod::LeastSquares},
        {twoSections, plane, TAdjustmentMethod::Crandall},
        {ReadExample("link-traverse.txt"), meanElevation, TAdjustmentMethod::Transit},
        {ReadExample("open-traverse.txt"), plane, TAdjustmentMethod::Compass},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(&c - cases);
        const auto run = Compute(c.text, c.utm, c.method);
        ASSERT_TRUE(run->Result->Success);
        table.Fill(*run->Result);
        sheet::Worksheet written;
        TComputationSheet workbook(written);
        workbook.Fill(*run->Result);
        ExpectSameSheet(table.worksheet(), written);
        EXPECT_EQ(table.gridRowCount(), workbook.RowCountNeeded());
        EXPECT_GT(table.gridColumnCount(), workbook.ClosingColumn());
    }
}

// The window's table of a traverse with heights: the heights' columns after
// the coordinates, captioned and filled as the workbook is.
TEST_F(PrintOutSpreadSheetTest, ATraverseWithHeightsShowsTheirColumns) {
    const TComputationSnapshot result =
        ComputeExampleWithHeights("link-traverse.txt", LinkTraverseHeights(), TAdjustmentMethod::LeastSquares);
    TPrintOutSpreadSheet table(nullptr, 1.0);
    table.Fill(*result);
    sheet::Worksheet written;
    TComputationSheet workbook(written);
    workbook.Fill(*result);
    ExpectSameSheet(table.worksheet(), written);
    EXPECT_GT(table.gridColumnCount(), workbook.ClosingColumn());
    const std::vector<TResultColumn> columns = FormColumns(*result);
    auto shown = [&](int row, int col) {
        return table.sheetModel()->data(table.sheetModel()->index(row, col)).toString();
    };
    auto column = [&](int field) {
        return static_cast<int>(std::find_if(columns.begin(), columns.end(),
                                             [&](const TResultColumn &c) { return c.Field == field; }) -
                                columns.begin());
    };
    const int elevation = column(rfElevation), observed = column(rfHeightDifference);
    ASSERT_LT(elevation, static_cast<int>(columns.size()));
    EXPECT_EQ(shown(workbook.HeaderRow(), elevation), "Elevation");
    EXPECT_EQ(shown(workbook.HeaderRow(), observed), "Height Difference");
    EXPECT_EQ(shown(workbook.HeaderRow() + 1, observed), "Observed");
    // BM2 (row 2 of the items) and the leg BM2 - T1 below it.
    EXPECT_EQ(shown(workbook.FirstBodyRow() + 2, elevation), "12.345");
    EXPECT_EQ(shown(workbook.FirstBodyRow() + 3, observed), "0.512");
    EXPECT_EQ(shown(workbook.FirstBodyRow() + 3, elevation), "");
    if (const char *shot = std::getenv("TESS_TABLE_SHOT")) {
        table.resize(1900, 700);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        Snapshot(table.viewport()).save(QString::fromLocal8Bit(shot));
    }
}

} // namespace
} // namespace tess::test
