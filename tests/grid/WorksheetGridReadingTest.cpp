// Reading a long read-only table in the worksheet grid: the repeated rows
// kept in view while scrolling, columns widened to their texts, and values
// copied with plain numbers.
#include "grid/widgets/WorksheetGrid.h"
#include "tests/grid/GridWidgetTestSupport.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

namespace tess::test {
namespace {

using grid::WorksheetGrid;

// Drives a shown grid of 200 rows and 8 columns through its worksheet, then reads back what the
// view reports: copied text, column widths, and the pixels and geometry of the repeated-rows band.
// Each test gets a view of its own from SetUp, and RepeatedRowsTest adds coloured rows to that
// same view. Sheet changes made between beginUpdate and endUpdate are checked only after the batch
// is closed. Sheet calls take the row first, while the view's MoveTo, cellRect and TextIsCut take
// the column first.
class WorksheetGridReadingTest : public QtWidgetTest {
protected:
    void SetUp() override {
        // With a ratio of 1.0 a width set on the sheet is the width in pixels, so the tests can
        // compare the two directly.
        view = std::make_unique<WorksheetGrid>(nullptr, 1.0);
        view->setGridSize(200, 8);
        view->resize(500, 360);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    sheet::Worksheet &Sheet() { return view->worksheet(); }
    int TextWidth(int row, int col) {
        // Measures the formatted text in the cell's own font, without padding, so the expectations
        // add the margin themselves.
        QFont font = grid::ToQFont(Sheet().effectiveFont(row, col));
        return QFontMetrics(font).horizontalAdvance(QString::fromStdString(Sheet().displayText(row, col)));
    }

    std::unique_ptr<WorksheetGrid> view;
};

TEST_F(WorksheetGridReadingTest, PlainNumbersDropOnlyTheThousandsSeparators) {
    struct Case {
        const char *pattern;
        double value;
        const char *shown;
        const char *plain;
    };
    // Plain copying keeps the rounding of the format: 1498402.61471 in "#,##0.000" shows as
    // 1,498,402.615 and copies as 1498402.615. In the last case the comma of the quoted "N,E "
    // stays and only the one inside the number goes.
    const Case cases[] = {
        {"#,##0.000", 1498402.61471, "1,498,402.615", "1498402.615"},
        {"#,##0.000", -702230.8713, "-702,230.871", "-702230.871"},
        {"0.00", 1234.5, "1234.50", "1234.50"},
        {"", 1234567.25, "1234567.25", "1234567.25"},
        // A comma after the last digit divides by a thousand; in quotes it is text.
        {"#,##0.0,", 1498402.6, "1,498.4", "1498.4"},
        {"\"N,E \"#,##0", 1498402.6, "N,E 1,498,403", "N,E 1498403"},
    };
    view->beginUpdate();
    int row = 0;
    for (const Case &c : cases) {
        Sheet().setNumber(row, 0, c.value);
        Sheet().setNumberFormat(row, 0, c.pattern);
        // A text cell beside the number shows that both ways of copying leave text as it is.
        Sheet().setText(row, 1, "152\u00B033'13.6\"");
        ++row;
    }
    view->endUpdate();
    row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        ASSERT_TRUE(view->MoveTo(0, row));
        // The third argument extends the selection from column 0, so the copied row holds both
        // cells, with a tab between them and a line end after the last.
        ASSERT_TRUE(view->MoveTo(1, row, true));
        const QString angle = QStringLiteral("\t152\u00B033'13.6\"\n");
        EXPECT_EQ(view->selectedCellsText(), QString::fromUtf8(c.shown) + angle);
        EXPECT_EQ(view->selectedCellsText(WorksheetGrid::CopiedNumbers::Plain), QString::fromUtf8(c.plain) + angle);
        ++row;
    }
}

TEST_F(WorksheetGridReadingTest, ColumnsWidenToTheirWidestTextOnly) {
    view->beginUpdate();
    // At 40 pixels the column is narrower than the long names, so widening shows in columnWidth.
    Sheet().setDefaultColumnWidth(40);
    Sheet().setText(5, 1, "BM4-NORTH-FENCE-POST");
    Sheet().setText(6, 1, "T1");
    Sheet().setText(7, 2, "152\u00B033'13.6\"");
    // Shown over three columns, wrapped, or a number: no wider column.
    Sheet().setText(2, 3, "TRAVERSE COMPUTATION ON UTM");
    // The range reads top, left, bottom, right: row 2, columns 3 to 5.
    Sheet().addMerge(sheet::CellRange{2, 3, 2, 5});
    Sheet().setText(8, 6, "a caption that wraps over lines");
    Sheet().setWordWrap(8, 6, true);
    Sheet().setNumber(9, 7, 123456789012.0);
    view->endUpdate();
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(view->columnWidth(col), 40) << "off by default, column " << col;

    view->setColumnsWidenToText(true);
    EXPECT_EQ(view->columnWidth(0), 40);
    // The column must leave 7 to 9 pixels beyond the text of row 5; the short "T1" below it must
    // not set the width.
    EXPECT_GE(view->columnWidth(1), TextWidth(5, 1) + 7);
    EXPECT_LE(view->columnWidth(1), TextWidth(5, 1) + 9);
    EXPECT_GE(view->columnWidth(2), TextWidth(7, 2) + 7);
    for (int col : {3, 4, 5, 6, 7})
        EXPECT_EQ(view->columnWidth(col), 40) << col;
    EXPECT_FALSE(view->TextIsCut(1, 5));
    EXPECT_FALSE(view->TextIsCut(2, 7));

    // A longer name widens again; without its long names the column is the sheet's.
    Sheet().setText(6, 1, "BM4-NORTH-FENCE-POST-WEST");
    // No call but the setText comes before this check, so a change of text alone has to bring the
    // new width.
    EXPECT_GE(view->columnWidth(1), TextWidth(6, 1) + 7);
    // Both long names go at once, since either one left behind would still hold the column wide.
    Sheet().clearValues(sheet::CellRange{5, 1, 6, 1});
    EXPECT_EQ(view->columnWidth(1), 40);
    view->setColumnsWidenToText(false);
    // Column 2 still holds its text, so this width can come only from turning the widening off.
    EXPECT_EQ(view->columnWidth(2), 40);
}

class RepeatedRowsTest : public WorksheetGridReadingTest {
protected:
    void SetUp() override {
        WorksheetGridReadingTest::SetUp();
        view->beginUpdate();
        // Eight columns of 90 pixels make 720, wider than the 500 pixel window, which gives the
        // horizontal scroll bar room to move.
        Sheet().setDefaultColumnWidth(90);
        for (int row = 0; row < 200; ++row)
            Sheet().setNumber(row, 0, row + 1);
        // Column 0 is green and the others blue in the repeated rows, so one pixel tells which
        // column the band shows there.
        Sheet().setBackground(sheet::CellRange{3, 0, 4, 0}, green);
        Sheet().setBackground(sheet::CellRange{3, 1, 4, 7}, blue);
        Sheet().setRowHeight(4, 30);
        // Both ends belong to the span and rows count from 0, so rows 3 and 4 repeat.
        Sheet().pageLayout().repeatedRows = sheet::LineSpan{3, 4};
        view->endUpdate();
        view->setKeepRepeatedRowsInView(true);
    }
    void ScrollTo(int topRow) {
        view->verticalScrollBar()->setValue(topRow);
        // Lets pending events run before a test asks for the band or takes a picture.
        QCoreApplication::processEvents();
    }
    // The pixel at (x, y) of the viewport as the window shows it, the band included.
    QColor Shown(int x, int y) {
        // The picture is of the whole view, because the band also lies over the row header,
        // outside the viewport; the point is therefore mapped to the view's coordinates.
        const QPoint at = view->viewport()->mapTo(view.get(), QPoint(x, y));
        return PixelAt(Snapshot(view.get()), at);
    }

    const sheet::Color green{35, 86, 55};
    const sheet::Color blue{40, 60, 200};
};

TEST_F(RepeatedRowsTest, TheRepeatedRowsStayAtTheTopOnceScrolledPast) {
    const int bandHeight = view->rowHeight(3) + view->rowHeight(4);
    EXPECT_EQ(view->repeatedRowsBand(), nullptr) << "in their own place at the top";
    ScrollTo(3);
    EXPECT_EQ(view->repeatedRowsBand(), nullptr) << "still in their own place";

    ScrollTo(120);
    const QWidget *band = view->repeatedRowsBand();
    ASSERT_NE(band, nullptr);
    // Over the cells and their row numbers.
    const QRect cells = view->viewport()->geometry();
    // A QRect made from two corners includes the second one, hence the -1 for a height of exactly
    // bandHeight.
    EXPECT_EQ(band->geometry(), QRect(QPoint(view->verticalHeader()->x(), cells.y()),
                                      QPoint(cells.right(), cells.y() + bandHeight - 1)));
    const int x0 = view->columnViewportPosition(0) + 45;
    const int x1 = view->columnViewportPosition(1) + 45;
    EXPECT_EQ(Shown(x0, 5), grid::ToQColor(green));
    EXPECT_EQ(Shown(x1, bandHeight - 5), grid::ToQColor(blue));
    EXPECT_EQ(Shown(x0, bandHeight + 5), view->palette().color(QPalette::Base)) << "the rows below show";

    // Sideways the band follows the columns: column A's caption moves left.
    EXPECT_EQ(Shown(50, 5), grid::ToQColor(green));
    // Moved by 45, column A ends at pixel 45 instead of 90, so x = 50 turns from green to blue
    // while x = 30 stays green.
    view->horizontalScrollBar()->setValue(45);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->columnViewportPosition(1), 45);
    EXPECT_EQ(Shown(30, 5), grid::ToQColor(green));
    EXPECT_EQ(Shown(50, 5), grid::ToQColor(blue));

    ScrollTo(0);
    EXPECT_EQ(view->repeatedRowsBand(), nullptr);
    view->setKeepRepeatedRowsInView(false);
    ScrollTo(120);
    EXPECT_EQ(view->repeatedRowsBand(), nullptr) << "turned off";
}

TEST_F(RepeatedRowsTest, NoCellHidesUnderTheBand) {
    ScrollTo(120);
    ASSERT_NE(view->repeatedRowsBand(), nullptr);
    // Moving up, each row comes to rest below the band.
    ASSERT_TRUE(view->MoveTo(0, 125));
    // Stops at row 5, the first below the repeated rows. Near the top there may be no band, and
    // then the row only has to lie inside the viewport.
    for (int row = 124; row >= 5; --row) {
        QTest::keyClick(view.get(), Qt::Key_Up);
        ASSERT_EQ(view->Row(), row);
        const QWidget *band = view->repeatedRowsBand();
        if (band != nullptr) {
            ASSERT_GE(view->cellRect(0, row).top(), band->height()) << row;
        }
        ASSERT_GE(view->cellRect(0, row).top(), 0) << row;
    }
    // A click on the band selects nothing under it.
    ScrollTo(120);
    ASSERT_TRUE(view->MoveTo(2, 150));
    // The accessor returns a const widget, but sending a mouse click needs a mutable one.
    QWidget *band = const_cast<QWidget *>(view->repeatedRowsBand());
    ASSERT_NE(band, nullptr);
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
    EXPECT_EQ(view->Row(), 150);
    EXPECT_EQ(view->Col(), 2);
}

} // namespace
} // namespace tess::test
