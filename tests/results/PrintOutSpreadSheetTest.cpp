// The computation table as a widget: the sheet it shows, its headers, sizes,
// merged captions and colours, offscreen.
#include "results/PrintOutSpreadSheet.h"
#include "tests/grid/GridWidgetTestSupport.h"
#include "tests/results/ComputationSheetSupport.h"

#include <QHeaderView>

namespace tess::test {
namespace {

using PrintOutSpreadSheetTest = QtWidgetTest;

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

TEST_F(PrintOutSpreadSheetTest, ClearContentsEmptiesTheSheet) {
    const auto run = Compute(ReadExample("open-traverse.txt"));
    TPrintOutSpreadSheet table(nullptr, 1.0);
    table.Fill(*run->Result);
    table.ClearContents();
    EXPECT_FALSE(table.worksheet().usedRange().has_value());
    EXPECT_TRUE(table.worksheet().merges().empty());
    EXPECT_EQ(table.columnSpan(0, 0), 1);
}

} // namespace
} // namespace tess::test
