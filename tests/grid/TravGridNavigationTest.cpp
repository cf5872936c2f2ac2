// Moving around the input grid with the keyboard and the wheel, editing, the
// context menu and when the grid reports a change of its content.
#include "tests/grid/TravGridFixture.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include <vector>

namespace tess::test {
namespace {

struct Walk {
    std::pair<int, int> from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::pair<int, int> to;
    const char *why;
};

TEST_F(TravGridTest, KeysMoveToTheNearestInputCellNeverPastOne) {
    const std::vector<Walk> walks = {
        {{1, 1},
         Qt::Key_Down,
         Qt::NoModifier,
         {1, 3},
         "skips the marked (1,2); the step onto (1,4) is refused"},
        {{1, 3}, Qt::Key_Up, Qt::NoModifier, {1, 1}, "back over the marked link row"},
        {{3, 2}, Qt::Key_Down, Qt::NoModifier, {3, 4}, "link column: over the marked (3,3)"},
        {{1, 3}, Qt::Key_Right, Qt::NoModifier, {2, 3}, "the next input cell"},
        {{2, 3}, Qt::Key_Right, Qt::NoModifier, {5, 3}, "over the marked (3,3) and (4,3) onto Northing"},
        {{5, 3}, Qt::Key_Right, Qt::NoModifier, {6, 3}, "Northing to Easting"},
        {{6, 3}, Qt::Key_Left, Qt::NoModifier, {5, 3}, "Easting to Northing"},
        {{5, 3}, Qt::Key_Left, Qt::NoModifier, {2, 3}, "back over the marked cells"},
        {{1, 1}, Qt::Key_Right, Qt::NoModifier, {5, 1}, "the first station has no angle cell"},
        {{3, 2}, Qt::Key_Right, Qt::NoModifier, {4, 2}, "azimuth to distance"},
        {{4, 2}, Qt::Key_Right, Qt::NoModifier, {7, 2}, "distance to the spare column"},
        {{5, 3}, Qt::Key_Home, Qt::NoModifier, {1, 3}, "first selectable column"},
        {{2, 3}, Qt::Key_Home, Qt::ControlModifier, {1, 1}, "origin"},
        {{4, 6}, Qt::Key_Home, Qt::ControlModifier, {1, 1}, "origin from a link row"},
        {{1, 3}, Qt::Key_End, Qt::NoModifier, {8, 3}, "last selectable column: the elevation"},
        {{3, 2}, Qt::Key_End, Qt::NoModifier, {8, 2}, "last selectable column of a link row"},
        {{1, 3}, Qt::Key_End, Qt::ControlModifier, {8, 1999}, "last column, then the last row"},
        {{1, 1}, Qt::Key_Left, Qt::NoModifier, {1, 1}, "column 0 is never current"},
        {{1, 1}, Qt::Key_Up, Qt::NoModifier, {1, 1}, "row 0 is never current"},
        {{3, 2}, Qt::Key_Up, Qt::NoModifier, {3, 2}, "(3,1) is marked and row 1 is the bound"},
        {{1, 1997}, Qt::Key_Down, Qt::NoModifier, {1, 1999}, "the last row holds no marker"},
        {{1, 1999}, Qt::Key_Down, Qt::NoModifier, {1, 1999}, "nothing below the last row"},
        {{7, 1}, Qt::Key_Right, Qt::NoModifier, {8, 1}, "the spare column to the elevation"},
        {{8, 2}, Qt::Key_Right, Qt::NoModifier, {8, 2}, "nothing right of the heights column"},
        // Enter and Tab: the next input cell in reading order, columns 1 to 6.
        {{1, 1}, Qt::Key_Return, Qt::NoModifier, {5, 1}, "Station to Northing: no angle in row 1"},
        {{5, 1}, Qt::Key_Return, Qt::NoModifier, {6, 1}, "Northing to Easting"},
        {{6, 1}, Qt::Key_Return, Qt::NoModifier, {3, 2}, "Easting to the next row's Control Azimuth"},
        {{4, 2}, Qt::Key_Enter, Qt::NoModifier, {1, 3}, "Horizontal Distance to the next Station"},
        {{1, 3}, Qt::Key_Tab, Qt::NoModifier, {2, 3}, "Station to Horizontal Angle"},
        {{2, 3}, Qt::Key_Tab, Qt::NoModifier, {5, 3}, "over the marked cells"},
        {{7, 2}, Qt::Key_Return, Qt::NoModifier, {1, 3}, "from the spare column to the next row"},
        {{8, 1}, Qt::Key_Return, Qt::NoModifier, {3, 2}, "from the heights column to the next row"},
        {{3, 2}, Qt::Key_Return, Qt::ShiftModifier, {6, 1}, "Shift+Enter goes back"},
        {{1, 3}, Qt::Key_Backtab, Qt::ShiftModifier, {4, 2}, "Shift+Tab goes back"},
        {{7, 2}, Qt::Key_Return, Qt::ShiftModifier, {4, 2}, "back from the spare column"},
        {{1, 1}, Qt::Key_Return, Qt::ShiftModifier, {1, 1}, "nothing before the first cell"},
        {{6, 1999}, Qt::Key_Return, Qt::NoModifier, {6, 1999}, "nothing after the last cell"},
        // A page lands on the nearest input cell of the column a page away.
        {{1, 1}, Qt::Key_PageDown, Qt::NoModifier, {1, 23}, "a station column"},
        {{2, 3}, Qt::Key_PageDown, Qt::NoModifier, {2, 25}, "the angle column"},
        {{3, 2}, Qt::Key_PageDown, Qt::NoModifier, {3, 24}, "a link column"},
        {{4, 24}, Qt::Key_PageUp, Qt::NoModifier, {4, 2}, "back a page"},
        {{5, 23}, Qt::Key_PageUp, Qt::NoModifier, {5, 1}, "back a page"},
        {{1, 3}, Qt::Key_PageDown, Qt::NoModifier, {1, 25}, "the page row is a link row: one further"},
        {{3, 10}, Qt::Key_PageUp, Qt::NoModifier, {3, 2}, "the first input cell of the column"},
        {{6, 1997}, Qt::Key_PageDown, Qt::NoModifier, {6, 1999}, "the last row"},
    };
    // The 598 pixels of the view hold 23 rows of 25: a page is 22 rows.
    ASSERT_EQ(grid->viewport()->height() / grid->rowHeight(1) - 1, 22);
    for (const Walk &walk : walks) {
        Start(walk.from.first, walk.from.second);
        QTest::keyClick(grid.get(), walk.key, walk.modifiers);
        EXPECT_EQ(Current(), walk.to)
            << "from (" << walk.from.first << ", " << walk.from.second << "): " << walk.why;
    }
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(TravGridTest, WheelMovesTwoRowsAndKeepsTheViewStill) {
    struct WheelCase {
        std::pair<int, int> from;
        int delta;
        std::pair<int, int> to;
        const char *why;
    };
    const std::vector<WheelCase> cases = {
        {{1, 1}, -120, {1, 3}, "down to the next station row"},
        {{1, 1997}, -120, {1, 1999}, "row 1999 is not marked"},
        {{3, 1998}, -120, {3, 1998}, "nothing from row 1998"},
        {{1, 1999}, -120, {1, 1999}, "nothing from row 1999"},
        {{1, 3}, 120, {1, 1}, "up at the top of the table"},
        {{1, 1}, 120, {1, 1}, "never above row 1"},
        {{3, 4}, 120, {3, 2}, "link column"},
        {{3, 2}, 120, {3, 2}, "row 0 would be above row 1"},
    };
    for (const WheelCase &c : cases) {
        Start(c.from.first, c.from.second);
        if (c.from.second < 20)
            grid->scrollToTop();
        const int scroll = grid->verticalScrollBar()->value();
        TurnWheel(grid->viewport(), CellCenter(c.from.first, c.from.second), c.delta);
        EXPECT_EQ(Current(), c.to) << "from (" << c.from.first << ", " << c.from.second << "): " << c.why;
        if (c.to == c.from) {
            EXPECT_EQ(grid->verticalScrollBar()->value(), scroll) << "the view scrolled by itself: " << c.why;
        }
    }
}

TEST_F(TravGridTest, WheelUpKeepsTheTopRowWhenTheTableIsScrolled) {
    struct WheelCase {
        std::pair<int, int> from;
        std::pair<int, int> to;
        const char *why;
    };
    const int top = 101;
    const std::vector<WheelCase> cases = {
        {{1, top}, {1, top}, "a station column at the top row stays"},
        {{5, top + 2}, {5, top}, "two rows up to the top row"},
        {{3, top + 1}, {3, top + 1}, "one row up is refused: (3, top) is marked"},
        {{4, top + 3}, {4, top + 1}, "two rows up"},
    };
    for (const WheelCase &c : cases) {
        Start(c.from.first, c.from.second);
        grid->verticalScrollBar()->setValue(top);
        ASSERT_EQ(grid->TopRow(), top);
        TurnWheel(grid->viewport(), CellCenter(c.from.first, c.from.second), 120);
        EXPECT_EQ(Current(), c.to) << c.why;
    }
}

TEST_F(TravGridTest, HalfNotchesAddUpToOneMove) {
    Start(1, 5);
    TurnWheel(grid->viewport(), CellCenter(1, 5), -60);
    EXPECT_EQ(Current(), std::pair(1, 5));
    TurnWheel(grid->viewport(), CellCenter(1, 5), -60);
    EXPECT_EQ(Current(), std::pair(1, 7));
}

TEST_F(TravGridTest, KeysDoNotMoveWhileAValueIsTyped) {
    Start(1, 3);
    Type("P1");
    QWidget *editor = grid->cellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(grid->Editing());
    EXPECT_EQ(grid->Table().CellText(1, 3), "P1") << "the editor writes into the cell as the user types";
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(editor, key);
        QTest::keyClick(grid.get(), key);
        EXPECT_EQ(Current(), std::pair(1, 3)) << "key " << key;
        EXPECT_EQ(grid->cellEditor(), editor);
    }
    EXPECT_EQ(changes->count(), 0);

    PressReturn();
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(Current(), std::pair(2, 3)) << "Return moves on to the next input cell";
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(Current(), std::pair(2, 5));
}

TEST_F(TravGridTest, EditorOpenedWithoutTypingMovesAndChangesNothing) {
    Start(2, 3);
    QTest::keyClick(grid.get(), Qt::Key_F2);
    ASSERT_NE(grid->cellEditor(), nullptr);
    EXPECT_FALSE(grid->Editing());
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(Current(), std::pair(2, 5));
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(TravGridTest, EscapePutsTheOldValueBack) {
    grid->Table().SetCellText(5, 3, "1000.25");
    Start(5, 3);
    Type("9");
    ASSERT_NE(grid->cellEditor(), nullptr);
    EXPECT_EQ(grid->Table().CellText(5, 3), "9");
    QTest::keyClick(grid->cellEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(grid->Table().CellText(5, 3), "1000.25");
    EXPECT_EQ(grid->cellValues().kind(3, 5), sheet::CellKind::Text);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(TravGridTest, MovingAwayFinishesTheEdit) {
    Start(1, 1);
    Type("BM1");
    ASSERT_NE(grid->cellEditor(), nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(5, 1));
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(Current(), std::pair(5, 1));
    EXPECT_EQ(grid->Table().CellText(1, 1), "BM1");
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(TravGridTest, ContentChangeComesOnlyFromTheUser) {
    grid->ClearContents();
    grid->Table().SetCellText(1, 1, "A");
    grid->Table().PasteText("B");
    grid->Table().AssignLineStrings(grid->Table().GetRowStrings());
    grid->CopyTextToClipboard();
    EXPECT_EQ(changes->count(), 0);

    grid->CutTextToClipboard();
    EXPECT_EQ(changes->count(), 1);
    QGuiApplication::clipboard()->setText("C");
    grid->PasteTextFromClipboard();
    EXPECT_EQ(changes->count(), 2);
}

TEST_F(TravGridTest, ATraverseIsTypedWithEnterOnly) {
    Start(1, 1);
    // Station, Northing, Easting; azimuth, distance; station, angle, ...
    const std::vector<std::pair<std::pair<int, int>, std::string>> typed = {
        {{1, 1}, "A"},   {{5, 1}, "1000"}, {{6, 1}, "2000"}, {{3, 2}, "45"},
        {{4, 2}, "100"}, {{1, 3}, "B"},    {{2, 3}, "90"},   {{5, 3}, "3000"},
    };
    for (const auto &[cell, text] : typed) {
        ASSERT_EQ(Current(), cell) << text;
        Type(text);
        PressReturn();
    }
    EXPECT_EQ(Current(), std::pair(6, 3));
    EXPECT_EQ(grid->Table().GetRowStrings()[0],
              "A\t" + Mark() + "\t" + Mark() + "\t" + Mark() + "\t1000\t2000\t");
    EXPECT_EQ(grid->Table().CellText(2, 3), "90");
    EXPECT_EQ(changes->count(), static_cast<int>(typed.size()));

    // Tab commits as well; Escape still gives the text up and stays.
    Type("7");
    QTest::keyClick(grid->cellEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Table().CellText(6, 3), "7");
    EXPECT_EQ(Current(), std::pair(5, 3));
    Type("9");
    QTest::keyClick(grid->cellEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid->Table().CellText(5, 3), "3000");
    EXPECT_EQ(Current(), std::pair(5, 3));
}

TEST_F(TravGridTest, MenuKeyAndShiftF10OpenTheContextMenu) {
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        Start(2, 3);
        QTest::keyClick(grid.get(), key, modifiers);
        QMenu *menu = grid->PopupMenu();
        EXPECT_TRUE(menu->isVisible()) << key;
        EXPECT_TRUE(QRect(grid->viewport()->mapToGlobal(QPoint(0, 0)), grid->viewport()->size())
                        .contains(menu->pos()))
            << "the menu opens at the current cell";
        menu->hide();
        EXPECT_EQ(Current(), std::pair(2, 3));
    }
}

TEST_F(TravGridTest, GridEditableTogglesTyping) {
    QAction *editable = grid->MenuItem(0);
    ASSERT_NE(editable, nullptr);
    EXPECT_TRUE(editable->isChecked());
    Start(1, 3);

    editable->trigger();
    EXPECT_FALSE(editable->isChecked());
    EXPECT_FALSE(grid->isEditingEnabled());
    Type("Q");
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(grid->Table().CellText(1, 3), "");
    EXPECT_EQ(Current(), std::pair(1, 3));
    // Still navigable.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(Current(), std::pair(1, 5));

    grid->ToggleGridEditable(editable);
    EXPECT_TRUE(editable->isChecked());
    Type("Q");
    ASSERT_NE(grid->cellEditor(), nullptr);
    PressReturn();
    EXPECT_EQ(grid->Table().CellText(1, 5), "Q");
}

TEST_F(TravGridTest, RightButtonOpensTheMenuAndKeepsTheCurrentCell) {
    Start(2, 3);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, CellCenter(5, 7));
    QMenu *menu = grid->PopupMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(Current(), std::pair(2, 3));
    menu->hide();

    const QStringList captions = {"&Grid editable",
                                  "",
                                  "Cut",
                                  "&Copy",
                                  "&Paste whole table",
                                  "",
                                  "Com&pute Azimuht/Dist from fixed Control...",
                                  "",
                                  "&Insert station",
                                  "&Delete station"};
    ASSERT_EQ(menu->actions().size(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        QAction *item = menu->actions()[i];
        EXPECT_EQ(item->isSeparator(), captions[i].isEmpty()) << i;
        // A separator carries no caption a style could print.
        EXPECT_EQ(item->text(), captions[i]) << i;
    }

    grid->Table().PasteText("A\t\t\t\t1\t2");
    const std::string before = grid->Table().CopyText();
    QAction *compute = grid->MenuItem(6);
    EXPECT_TRUE(compute->isEnabled());
    compute->trigger();
    EXPECT_EQ(grid->Table().CopyText(), before);
    EXPECT_EQ(changes->count(), 0);
}

} // namespace
} // namespace tess::test
