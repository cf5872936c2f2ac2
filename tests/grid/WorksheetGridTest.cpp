// The worksheet grid control on its own: how it shows a sheet (headers,
// sizes, merged ranges, formats painted), how changes reach the view, and the
// in-cell editor.
#include "grid/widgets/WorksheetGrid.h"
#include "tests/grid/GridWidgetTestSupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

namespace tess::test {
namespace {

using grid::WorksheetGrid;

class WorksheetGridTest : public QtWidgetTest {
protected:
    void SetUp() override {
        view = std::make_unique<WorksheetGrid>(nullptr, 1.0);
        view->setGridSize(50, 30);
        view->resize(800, 500);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    sheet::Worksheet &Sheet() { return view->worksheet(); }
    QVariant Data(int row, int col, int role = Qt::DisplayRole) {
        return view->sheetModel()->data(view->sheetModel()->index(row, col), role);
    }

    std::unique_ptr<WorksheetGrid> view;
};

TEST_F(WorksheetGridTest, HeadersShowColumnLettersAndRowNumbers) {
    const auto header = [this](int section, Qt::Orientation orientation) {
        return view->sheetModel()->headerData(section, orientation).toString().toStdString();
    };
    EXPECT_EQ(header(0, Qt::Horizontal), "A");
    EXPECT_EQ(header(25, Qt::Horizontal), "Z");
    EXPECT_EQ(header(26, Qt::Horizontal), "AA");
    EXPECT_EQ(header(27, Qt::Horizontal), "AB");
    EXPECT_EQ(grid::WorksheetModel::ColumnLetters(701), "ZZ");
    EXPECT_EQ(grid::WorksheetModel::ColumnLetters(702), "AAA");
    EXPECT_EQ(header(0, Qt::Vertical), "1");
    EXPECT_EQ(header(49, Qt::Vertical), "50");

    EXPECT_TRUE(view->horizontalHeader()->isVisible());
    view->setShowHeaders(false);
    EXPECT_FALSE(view->horizontalHeader()->isVisible());
    EXPECT_FALSE(view->verticalHeader()->isVisible());
}

TEST_F(WorksheetGridTest, SizesFollowTheSheetTimesTheRatio) {
    WorksheetGrid scaled(nullptr, 1.25);
    scaled.setGridSize(10, 5);
    scaled.beginUpdate();
    scaled.worksheet().setDefaultRowHeight(22);
    scaled.worksheet().setDefaultColumnWidth(60);
    scaled.worksheet().setRowHeight(3, 35);
    scaled.worksheet().setColumnWidth(1, 2);
    scaled.endUpdate();
    EXPECT_EQ(scaled.rowHeight(0), 28); // 27.5 rounds up
    EXPECT_EQ(scaled.rowHeight(3), 44); // 43.75
    EXPECT_EQ(scaled.columnWidth(0), 75);
    EXPECT_EQ(scaled.columnWidth(1), 3); // 2.5: even a sliver of a column stays
    scaled.worksheet().setRowHeight(3, -1);
    EXPECT_EQ(scaled.rowHeight(3), 28) << "back to the default";
    // Sizes survive a change of the grid's size.
    scaled.worksheet().setRowHeight(2, 40);
    scaled.setGridSize(20, 5);
    EXPECT_EQ(scaled.rowHeight(2), 50);
    EXPECT_EQ(scaled.rowHeight(15), 28);
}

TEST_F(WorksheetGridTest, MergesBecomeSpansAndFollowTheSheet) {
    Sheet().addMerge(sheet::CellRange{0, 0, 0, 13});
    Sheet().addMerge(sheet::CellRange{9, 0, 10, 0});
    EXPECT_EQ(view->columnSpan(0, 0), 14);
    EXPECT_EQ(view->rowSpan(9, 0), 2);
    Sheet().removeMerge(0, 5);
    EXPECT_EQ(view->columnSpan(0, 0), 1);
    // A merge reaching past the grid is cut at its edge.
    Sheet().addMerge(sheet::CellRange{48, 28, 60, 40});
    EXPECT_EQ(view->rowSpan(48, 28), 2);
    EXPECT_EQ(view->columnSpan(48, 28), 2);
}

TEST_F(WorksheetGridTest, TheModelReadsTheSheetAndABatchIsReportedOnce) {
    QSignalSpy changed(view->sheetModel(), &QAbstractItemModel::dataChanged);
    view->beginUpdate();
    for (int row = 0; row < 40; ++row)
        Sheet().setNumber(row, 2, row * 1.5);
    Sheet().setNumberFormat(sheet::CellRange{0, 2, 39, 2}, "#,##0.00");
    view->endUpdate();
    EXPECT_EQ(changed.count(), 1);
    Sheet().setNumber(7, 2, 1234.5);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Data(7, 2).toString(), QString("1,234.50"));
    EXPECT_EQ(Data(7, 2, Qt::EditRole).toString(), QString("1234.5"));
    EXPECT_EQ(Data(7, 2, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // A change outside the grid reaches no view.
    Sheet().setText(100, 2, "far away");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(WorksheetGridTest, TypedTextBecomesANumberCell) {
    Sheet().setNumberFormat(2, 1, "0.00");
    ASSERT_TRUE(view->MoveTo(1, 2));
    QTest::keyClick(view.get(), '3');
    QWidget *editor = view->cellEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, ".14159");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Sheet().kind(2, 1), sheet::CellKind::Number);
    EXPECT_DOUBLE_EQ(Sheet().cell(2, 1).number(), 3.14159);
    EXPECT_EQ(Data(2, 1).toString(), QString("3.14"));

    ASSERT_TRUE(view->MoveTo(2, 2));
    QTest::keyClick(view.get(), 'x');
    QTest::keyClick(view->cellEditor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Sheet().kind(2, 2), sheet::CellKind::Text);

    view->setEditingEnabled(false);
    QTest::keyClick(view.get(), 'y');
    EXPECT_EQ(view->cellEditor(), nullptr);
    EXPECT_EQ(Sheet().cellText(2, 2), "x");
}

TEST_F(WorksheetGridTest, FormatsArePainted) {
    const QColor red(255, 0, 0);
    const QColor fill(218, 239, 226);
    view->beginUpdate();
    Sheet().setBorders(4, 3, sheet::BorderSide::Bottom,
                       sheet::BorderLine{sheet::LineStyle::Thin, {255, 0, 0}});
    Sheet().setBorders(4, 4, sheet::BorderSide::Left,
                       sheet::BorderLine{sheet::LineStyle::Medium, {0, 0, 255}});
    Sheet().setBackground(sheet::CellRange{6, 1, 6, 3}, sheet::Color{218, 239, 226});
    Sheet().addMerge(sheet::CellRange{8, 1, 8, 4});
    Sheet().setText(8, 1, "merged caption");
    Sheet().setHorizontalAlignment(8, 1, sheet::HorizontalAlignment::Center);
    Sheet().setFontColor(8, 1, sheet::Color{0, 128, 0});
    view->endUpdate();
    view->MoveTo(0, 0);
    const QImage image = Snapshot(view->viewport());

    const QRect bordered = view->cellRect(3, 4);
    EXPECT_EQ(PixelAt(image, {bordered.center().x(), bordered.bottom()}), red);
    EXPECT_NE(PixelAt(image, {bordered.center().x(), bordered.bottom() - 1}), red);
    // The left border of (4, 4) is drawn on the shared edge, by (3, 4).
    EXPECT_EQ(PixelAt(image, {bordered.right(), bordered.center().y()}), QColor(0, 0, 255));
    EXPECT_EQ(PixelAt(image, view->cellRect(2, 6).center()), fill);

    const QRect merged = view->cellRect(1, 8);
    EXPECT_EQ(merged.width(), view->columnWidth(1) * 4);
    int green = 0;
    int left = merged.right();
    int right = merged.left();
    for (int y = merged.top(); y < merged.bottom(); ++y) {
        for (int x = merged.left(); x < merged.right(); ++x) {
            const QColor pixel = PixelAt(image, {x, y});
            if (pixel.green() > pixel.red() + 40 && pixel.green() > pixel.blue() + 40) {
                ++green;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GT(green, 10) << "the caption is drawn in its colour";
    // Centred over the merged range, not over its first cell.
    EXPECT_NEAR((left + right) / 2.0, merged.center().x(), 4.0);
}

} // namespace
} // namespace tess::test
