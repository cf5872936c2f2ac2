// The input grid as the user sees it after FillUnselectedCell and
// ClearContents: values, formats, sizes, painted colours, and which cells can
// become the current cell.
#include "tests/grid/TravGridFixture.h"

#include <QHeaderView>
#include <QLineEdit>

#include <vector>

namespace tess::test {
namespace {

using sheet::BorderSide;
using sheet::Color;

struct CellText {
    int col;
    int row;
    std::string text; // "#" stands for the marker
};

TEST_F(TravGridTest, FillUnselectedCellWritesNumbersMarkersAndCaptions) {
    const std::vector<CellText> cases = {
        {0, 0, "No"},      {1, 0, "Station"}, {4, 0, "Horizontal Distance"},
        {6, 0, "Easting"}, {7, 0, ""},        {0, 1, "1"},
        {0, 3, "2"},       {0, 1997, "999"},  {0, 2, ""},
        {0, 1999, ""},     {2, 1, "#"},       {3, 1, "#"},
        {4, 1, "#"},       {3, 3, "#"},       {4, 1997, "#"},
        {1, 2, "#"},       {2, 2, "#"},       {5, 2, "#"},
        {6, 2, "#"},       {6, 1998, "#"},    {2, 3, ""},
        {3, 2, ""},        {4, 2, ""},        {5, 1, ""},
        {7, 1, ""},        {3, 1998, ""},     {1, 1999, ""},
        {2, 1999, ""},     {3, 1999, ""},     {5, 1999, ""},
    };
    for (const CellText &c : cases) {
        const std::string expected = c.text == "#" ? Mark() : c.text;
        EXPECT_EQ(grid->Table().CellText(c.col, c.row), expected) << "(" << c.col << ", " << c.row << ")";
        EXPECT_EQ(grid->SelectCell(c.col, c.row), c.row != 0 && c.col != 0 && c.text != "#")
            << "(" << c.col << ", " << c.row << ")";
    }
    EXPECT_EQ(grid->gridRowCount(), 2000);
    EXPECT_EQ(grid->gridColumnCount(), 9);
    EXPECT_FALSE(grid->showsHeaders());
}

TEST_F(TravGridTest, ColumnFormatsFollowTheLayout) {
    struct ColumnFormat {
        int col;
        Color text;
        sheet::HorizontalAlignment alignment;
        std::string pattern;
        bool bordered;
    };
    const Color white{255, 255, 255};
    const std::vector<ColumnFormat> columns = {
        {0, white, sheet::HorizontalAlignment::Center, "", true},
        {1, {0, 0, 128}, sheet::HorizontalAlignment::Center, "", true},
        {2, {128, 0, 0}, sheet::HorizontalAlignment::Right, "#0.000000", true},
        {3, {0, 0, 255}, sheet::HorizontalAlignment::Right, "#0.000000", true},
        {4, {0, 128, 0}, sheet::HorizontalAlignment::Right, "#0.0000", true},
        {5, {128, 0, 128}, sheet::HorizontalAlignment::Right, "#0.000", true},
        {6, {128, 0, 128}, sheet::HorizontalAlignment::Right, "#0.000", true},
        {7, {0, 0, 0}, sheet::HorizontalAlignment::Right, "", false},
        {8, {0, 128, 128}, sheet::HorizontalAlignment::Right, "#0.000", true},
    };
    const sheet::Worksheet &sheet = grid->worksheet();
    for (const ColumnFormat &c : columns) {
        for (int row : {1, 2, 1000, 1999}) {
            SCOPED_TRACE("column " + std::to_string(c.col) + ", row " + std::to_string(row));
            const sheet::CellFormat &format = sheet.format(row, c.col);
            EXPECT_EQ(format.font.color, c.text);
            EXPECT_EQ(format.horizontalAlignment, c.alignment);
            EXPECT_EQ(format.verticalAlignment, sheet::VerticalAlignment::Center);
            EXPECT_EQ(format.numberFormat, c.pattern);
            for (BorderSide side : {BorderSide::Top, BorderSide::Bottom, BorderSide::Left, BorderSide::Right})
                EXPECT_EQ(format.border(side), c.bordered ? TTravGrid::THIN_BORDER : sheet::BorderLine{});
        }
    }
    EXPECT_EQ(sheet.format(5, 0).background, TTravGrid::CaptionColor);
    EXPECT_FALSE(sheet.format(5, 1).background.has_value());
}

TEST_F(TravGridTest, CaptionRowIsBoldWrappedWhiteOnBlue) {
    const sheet::Worksheet &sheet = grid->worksheet();
    for (int col = 0; col <= 6; ++col) {
        SCOPED_TRACE("caption " + std::to_string(col));
        const sheet::CellFormat &format = sheet.format(0, col);
        EXPECT_EQ(format.font.name, "Tahoma");
        EXPECT_EQ(format.font.sizePt, 10);
        EXPECT_TRUE(format.font.style.bold);
        EXPECT_EQ(format.font.color, sheet::White);
        EXPECT_EQ(format.background, TTravGrid::CaptionColor);
        EXPECT_TRUE(format.wordWrap);
        EXPECT_EQ(format.horizontalAlignment, sheet::HorizontalAlignment::Center);
        EXPECT_EQ(format.verticalAlignment, sheet::VerticalAlignment::Center);
        EXPECT_EQ(format.border(BorderSide::Top), TTravGrid::THIN_BORDER);
        EXPECT_TRUE(
            grid->sheetModel()->data(grid->sheetModel()->index(0, col), Qt::FontRole).value<QFont>().bold());
    }
    // A caption over one cell is formatted, not merged.
    EXPECT_TRUE(sheet.merges().empty());
    EXPECT_EQ(grid->rowSpan(0, 4), 1);
}

TEST_F(TravGridTest, SizesAreScaledAndRounded) {
    const std::vector<int> widths = {80, 140, 120, 120, 120, 140, 140, 64};
    for (double ratio : {1.0, 1.5}) {
        TTravGrid scaled(nullptr, ratio);
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        EXPECT_DOUBLE_EQ(scaled.ScaleRatio(), ratio);
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(scaled.columnWidth(col), std::lround(widths[col] * ratio)) << "column " << col;
        EXPECT_EQ(scaled.rowHeight(0), std::lround(35 * ratio));
        for (int row : {1, 2, 999, 1999})
            EXPECT_EQ(scaled.rowHeight(row), std::lround(25 * ratio)) << "row " << row;
    }
}

TEST_F(TravGridTest, MarkedCellsArePaintedSkyBlueWithoutTheirText) {
    grid->scrollToTop();
    const QImage image = Snapshot(grid->viewport());
    const QColor sky(166, 202, 240);
    for (auto [col, row] : {std::pair{2, 1}, {3, 1}, {1, 2}, {6, 2}, {3, 3}}) {
        const QRect inner = grid->cellRect(col, row).adjusted(2, 2, -2, -2);
        int other = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                other += PixelAt(image, {x, y}) != sky;
        EXPECT_EQ(other, 0) << "(" << col << ", " << row << ") shows something on its sky-blue block";
    }
    // Input cells stay white, the number column and the captions blue.
    EXPECT_EQ(PixelAt(image, grid->cellRect(5, 1).topLeft() + QPoint(3, 3)), QColor(Qt::white));
    EXPECT_EQ(PixelAt(image, grid->cellRect(3, 2).topLeft() + QPoint(3, 3)), QColor(Qt::white));
    EXPECT_EQ(PixelAt(image, grid->cellRect(0, 1).topLeft() + QPoint(3, 3)), QColor(9, 109, 178));
    EXPECT_EQ(PixelAt(image, grid->cellRect(1, 0).topLeft() + QPoint(3, 3)), QColor(9, 109, 178));
    // The captions and station numbers are drawn: white text on the blue.
    int whiteInCaption = 0;
    const QRect caption = grid->cellRect(1, 0);
    for (int y = caption.top(); y < caption.bottom(); ++y)
        for (int x = caption.left(); x < caption.right(); ++x)
            whiteInCaption += PixelAt(image, {x, y}) == QColor(Qt::white);
    EXPECT_GT(whiteInCaption, 10);
}

TEST_F(TravGridTest, ClickingARefusedCellLeavesTheCurrentCell) {
    Start(2, 3);
    for (auto [col, row] : {std::pair{0, 3}, {1, 0}, {3, 3}, {1, 2}, {0, 0}}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(col, row));
        EXPECT_EQ(Current(), std::pair(2, 3)) << "after clicking (" << col << ", " << row << ")";
        EXPECT_FALSE(grid->MoveTo(col, row));
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(4, 2));
    EXPECT_EQ(Current(), std::pair(4, 2));
    // Double-clicking a marked cell opens no editor.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(3, 3));
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(Current(), std::pair(4, 2));
}

TEST_F(TravGridTest, TypedNumberIsShownAsTypedAsStoredTextIs) {
    Start(2, 3);
    Type("123.4530");
    ASSERT_NE(grid->cellEditor(), nullptr);
    PressReturn();
    EXPECT_EQ(grid->sheetModel()->data(grid->sheetModel()->index(3, 2)).toString(), QString("123.4530"));
    EXPECT_EQ(grid->Table().CellText(2, 3), "123.4530");

    grid->Table().SetCellText(5, 3, "1000.5");
    EXPECT_EQ(grid->cellValues().kind(3, 5), sheet::CellKind::Text);
    EXPECT_EQ(grid->sheetModel()->data(grid->sheetModel()->index(3, 5)).toString(), QString("1000.5"));
}

TEST_F(TravGridTest, ClearContentsRestoresMarkersAndKeepsNumbersSpareColumnAndLastRows) {
    grid->Table().PasteText("A\t\t\t\t100\t200\tnote\n\t\t45.0000\t10\n");
    grid->Table().SetCellText(3, 3, "typed over a marker");
    grid->Table().SetCellText(1, 1998, "kept");
    grid->Table().SetCellText(1, 1999, "kept too");
    grid->Table().SetCellText(7, 5, "spare");
    grid->ClearContents();

    EXPECT_EQ(grid->Table().CellText(1, 1), "");
    EXPECT_EQ(grid->Table().CellText(5, 1), "");
    EXPECT_EQ(grid->Table().CellText(3, 2), "");
    EXPECT_EQ(grid->Table().CellText(4, 2), "");
    EXPECT_EQ(grid->Table().CellText(3, 3), Mark());
    EXPECT_EQ(grid->Table().CellText(2, 1), Mark());
    EXPECT_EQ(grid->Table().CellText(7, 1), "note");
    EXPECT_EQ(grid->Table().CellText(7, 5), "spare");
    EXPECT_EQ(grid->Table().CellText(1, 1998), "kept");
    EXPECT_EQ(grid->Table().CellText(1, 1999), "kept too");
    EXPECT_EQ(grid->Table().CellText(0, 1997), "999");
    EXPECT_EQ(changes->count(), 0);
}

// The table is the one store of the cells: the worksheet keeps formats
// alone, and whatever writes the table directly is shown, once per update.
TEST_F(TravGridTest, TheGridShowsTheTablesCellsAndKeepsNoneOfItsOwn) {
    grid->Table().PasteText("A\t\t\t\t100\t200\n\t\t45.0000\t10\n");
    EXPECT_FALSE(grid->worksheet().valueRange().has_value());
    EXPECT_EQ(grid->displayText(0, 1), "Station");
    EXPECT_EQ(grid->displayText(1, 5), "100");
    EXPECT_EQ(grid->displayText(2, 3), "45.0000");

    QSignalSpy shown(grid->sheetModel(), &QAbstractItemModel::dataChanged);
    grid->Table().SetCellText(1, 3, "B");
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toModelIndex(), grid->sheetModel()->index(3, 1));
    EXPECT_EQ(grid->sheetModel()->data(grid->sheetModel()->index(3, 1)).toString(), QString("B"));

    shown.clear();
    {
        const grid::WorksheetGrid::UpdateBlock update(*grid);
        grid->Table().SetCellText(1, 5, "C");
        grid->Table().SetCellText(6, 7, "300");
        EXPECT_EQ(shown.count(), 0);
    }
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toModelIndex(), grid->sheetModel()->index(5, 1));
    EXPECT_EQ(shown[0][1].toModelIndex(), grid->sheetModel()->index(7, 6));
    EXPECT_FALSE(grid->worksheet().valueRange().has_value());
}

TEST_F(TravGridTest, ClearGivesANewEmptyInputList) {
    grid->Table().PasteText(
        "A\t\t\t\t100\t200\n\t\t\t10\nB\t90\n\t\t\t10\nC\t90\n\t\t\t10\nD\t\t\t\t110\t200\n");
    ASSERT_GT(grid->Table().ReadInputData().Count(), 0);
    EXPECT_TRUE(grid->Table().Clear());
    EXPECT_EQ(grid->Table().InputList().Count(), 0);
}

} // namespace
} // namespace tess::test
