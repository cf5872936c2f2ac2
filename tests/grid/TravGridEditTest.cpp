// Editing the input grid with the keys and commands a person knows: typed
// station names kept as typed, Delete, the selected-cell clipboard commands,
// undo and redo, and stations inserted and deleted from the context menu.
#include "tests/grid/TravGridFixture.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>

namespace tess::test {
namespace {

std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

// Selects the block from (firstCol, firstRow) to (lastCol, lastRow) as
// Shift and the arrows would.
void Select(TTravGrid &grid, int firstCol, int firstRow, int lastCol, int lastRow) {
    ASSERT_TRUE(grid.MoveTo(firstCol, firstRow));
    ASSERT_TRUE(grid.MoveTo(lastCol, lastRow, true));
}

TEST_F(TravGridTest, TypedTextKeepsItsFormInEveryColumn) {
    struct Case {
        int col;
        int row;
        const char *typed;
    };
    // Numbers too: a distance typed to the millimetre shows, saves and
    // opens again with its last zero.
    const Case cases[] = {{1, 3, "007"},     {1, 3, "1.10"},    {1, 3, "2E5"},     {7, 3, "0012"},
                          {5, 3, "2E5"},     {2, 3, "90.3000"}, {6, 3, "-0.50"},   {4, 4, "231.200"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Start(c.col, c.row);
        Type(c.typed);
        PressReturn();
        EXPECT_EQ(grid->Table().CellText(c.col, c.row), c.typed);
        EXPECT_EQ(grid->displayText(c.row, c.col), c.typed);
    }
    const std::vector<std::string> &rows = grid->Table().GetRowStrings();
    EXPECT_EQ(rows[2], "2E5\t90.3000\t" + Mark() + "\t" + Mark() + "\t2E5\t-0.50\t0012") << "saved as typed";
    EXPECT_EQ(rows[3], Mark() + "\t" + Mark() + "\t\t231.200\t" + Mark() + "\t" + Mark() + "\t");
}

TEST_F(TravGridTest, EndingTheEditorKeepsTheTypedTextAsAChange) {
    Start(1, 1);
    Type("BM1");
    ASSERT_NE(grid->cellEditor(), nullptr);
    EXPECT_EQ(changes->count(), 0);
    grid->commitEditor();
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(grid->Table().CellText(1, 1), "BM1");
    EXPECT_EQ(changes->count(), 1);
    grid->commitEditor(); // nothing open: nothing happens
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(TravGridTest, DeleteAndBackspaceClearTheSelectedInputCells) {
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        grid->Table().PasteText("A\t\t\t\t1\t2\n\t\t45\t100\nB\t90\t\t\t3\t4");
        const int before = changes->count();
        Select(*grid, 1, 1, 5, 3);
        QTest::keyClick(grid.get(), key);
        EXPECT_EQ(grid->Table().CellText(1, 1), "");
        EXPECT_EQ(grid->Table().CellText(5, 1), "");
        EXPECT_EQ(grid->Table().CellText(4, 2), "");
        EXPECT_EQ(grid->Table().CellText(2, 3), "");
        EXPECT_EQ(grid->Table().CellText(6, 1), "2") << "outside the selection";
        EXPECT_EQ(grid->Table().CellText(2, 1), Mark()) << "a marked cell is never cleared";
        EXPECT_EQ(grid->Table().CellText(1, 2), Mark());
        EXPECT_EQ(changes->count(), before + 1);
        EXPECT_EQ(grid->cellEditor(), nullptr);
    }
}

TEST_F(TravGridTest, SelectedCellsAreCutCopiedAndPastedBack) {
    grid->Table().PasteText("A\t\t\t\t1\t2\n\t\t45\t100\nB\t90\t\t\t3\t4");
    const std::vector<std::string> rows = grid->Table().GetRowStrings();
    Select(*grid, 1, 1, 6, 3);
    grid->CutSelectedCells();
    EXPECT_EQ(ClipboardText(), "A\t\t\t\t1\t2\n\t\t45\t100\t\t\nB\t90\t\t\t3\t4\n");
    EXPECT_EQ(grid->Table().CellText(1, 3), "");
    Start(1, 1);
    grid->PasteIntoSelectedCells();
    EXPECT_EQ(grid->Table().GetRowStrings(), rows);

    // Nothing selected: the current cell alone.
    Start(6, 3);
    grid->CopySelectedCells();
    EXPECT_EQ(ClipboardText(), "4\n");
    Start(5, 5);
    grid->PasteIntoSelectedCells();
    EXPECT_EQ(grid->Table().CellText(5, 5), "4");
    EXPECT_EQ(changes->count(), 3);
}

TEST_F(TravGridTest, TypingIsUndoneAndRedoneCellByCell) {
    Start(1, 1);
    Type("A");
    PressReturn();
    Start(2, 3);
    Type("90.3000");
    PressReturn();
    grid->UndoEdit();
    EXPECT_EQ(grid->Table().CellText(2, 3), "");
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");
    grid->UndoEdit();
    EXPECT_EQ(grid->Table().CellText(1, 1), "");
    grid->RedoEdit();
    grid->RedoEdit();
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");
    EXPECT_EQ(grid->Table().CellText(2, 3), "90.3000") << "the number comes back as typed";
    EXPECT_EQ(grid->displayText(3, 2), "90.3000");
    EXPECT_EQ(changes->count(), 6);

    // Escape takes nothing: there is nothing to undo for it.
    Start(1, 5);
    Type("X");
    QTest::keyClick(grid->cellEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid->Table().UndoLabel(), "Typing");
    grid->UndoEdit();
    EXPECT_EQ(grid->Table().CellText(2, 3), "");
}

TEST_F(TravGridTest, StationsAreInsertedAndDeletedFromTheContextMenu) {
    grid->Table().PasteText("A\t\t\t\t1\t2\n\t\t45\t100\nB\t90\t\t\t3\t4\n\t\t\t50\nC\t180");
    Start(4, 2); // the link row after A: the station is A
    grid->MenuItem(9)->trigger();
    EXPECT_EQ(grid->Table().CellText(1, 1), "B");
    EXPECT_EQ(grid->Table().CellText(2, 1), Mark()) << "the first station keeps no angle";
    EXPECT_EQ(grid->Table().CellText(4, 2), "50");
    EXPECT_EQ(grid->Table().CellText(1, 3), "C");
    EXPECT_EQ(Current(), std::pair(4, 2));

    Start(1, 3);
    grid->MenuItem(8)->trigger();
    EXPECT_EQ(grid->Table().CellText(1, 3), "");
    EXPECT_EQ(grid->Table().CellText(3, 4), "") << "the new link row takes input";
    EXPECT_EQ(grid->Table().CellText(4, 4), "");
    EXPECT_EQ(grid->Table().CellText(1, 5), "C");
    EXPECT_EQ(grid->Table().CellText(3, 5), Mark());
    EXPECT_EQ(changes->count(), 2);

    grid->UndoEdit();
    grid->UndoEdit();
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");
    EXPECT_EQ(grid->Table().CellText(6, 3), "4");
    EXPECT_EQ(grid->Table().CellText(3, 2), "45");
}

TEST_F(TravGridTest, TheContextMenusWholeTableCommandsAskFirst) {
    grid->Table().PasteText("A\t\t\t\t1\t2");
    bool answer = false;
    std::vector<std::string> asked;
    grid->OnConfirm = [&](const std::string &question) {
        asked.push_back(question);
        return answer;
    };
    grid->MenuItem(2)->trigger();
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");
    answer = true;
    grid->MenuItem(2)->trigger();
    EXPECT_EQ(grid->Table().CellText(1, 1), "");
    grid->UndoEdit();
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");

    // Paste replaces the table from row 1 whatever cell is current.
    QGuiApplication::clipboard()->setText("P");
    Start(5, 7);
    answer = false;
    grid->MenuItem(4)->trigger();
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");
    answer = true;
    grid->MenuItem(4)->trigger();
    EXPECT_EQ(grid->Table().CellText(1, 1), "P");
    EXPECT_EQ(grid->Table().CellText(5, 7), "");
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_NE(asked[0].find("Cut the whole input table"), std::string::npos);
    EXPECT_NE(asked[2].find("Replace the input table"), std::string::npos);
}

TEST_F(TravGridTest, DeletingStationOneSaysWhyTheNextAngleGoes) {
    grid->Table().PasteText("A\t\t\t\t1\t2\n\t\t45\t100\nB\t90\t\t\t3\t4");
    std::vector<std::string> asked;
    bool answer = false;
    grid->OnConfirm = [&](const std::string &question) {
        asked.push_back(question);
        return answer;
    };
    Start(1, 1);
    EXPECT_FALSE(grid->DeleteStationAtCurrent());
    EXPECT_EQ(grid->Table().CellText(1, 1), "A");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Horizontal Angle \"90\" will be dropped"), std::string::npos) << asked[0];
    answer = true;
    EXPECT_TRUE(grid->DeleteStationAtCurrent());
    EXPECT_EQ(grid->Table().CellText(1, 1), "B");
    EXPECT_EQ(grid->Table().CellText(2, 1), Mark());
    // Without an angle to lose nothing is asked.
    EXPECT_TRUE(grid->DeleteStationAtCurrent());
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(TravGridTest, AReadOnlyTableRefusesEveryEdit) {
    grid->Table().PasteText("A\t\t\t\t1\t2\n\t\t45\t100\nB\t90\t\t\t3\t4");
    grid->UndoEdit();
    grid->RedoEdit();
    const std::string before = grid->Table().CopyText();
    const int changesBefore = changes->count();
    int refused = 0;
    grid->OnReadOnly = [&] { ++refused; };
    grid->OnConfirm = [](const std::string &) { return true; };
    grid->MenuItem(0)->trigger();
    ASSERT_FALSE(grid->isEditingEnabled());
    for (int item : {2, 4, 8, 9})
        EXPECT_FALSE(grid->MenuItem(item)->isEnabled()) << item;
    EXPECT_TRUE(grid->MenuItem(3)->isEnabled()) << "copying changes nothing";

    QGuiApplication::clipboard()->setText("X\tY");
    const std::vector<std::pair<const char *, std::function<void()>>> edits = {
        {"Delete", [&] { QTest::keyClick(grid.get(), Qt::Key_Delete); }},
        {"Backspace", [&] { QTest::keyClick(grid.get(), Qt::Key_Backspace); }},
        {"Edit paste", [&] { grid->PasteIntoSelectedCells(); }},
        {"Edit cut", [&] { grid->CutSelectedCells(); }},
        {"clear", [&] { grid->ClearSelectedCells(); }},
        {"undo", [&] { grid->UndoEdit(); }},
        {"paste whole table", [&] { grid->PasteWholeTable(); }},
        {"paste from the clipboard", [&] { grid->PasteTextFromClipboard(); }},
        {"cut whole table", [&] { grid->PopupHandler(grid->MenuItem(2)); }},
        {"insert station", [&] { grid->InsertStationAtCurrent(); }},
        {"delete station", [&] { grid->DeleteStationAtCurrent(); }},
    };
    for (const auto &[name, edit] : edits) {
        Select(*grid, 1, 1, 6, 3);
        const int refusedBefore = refused;
        edit();
        EXPECT_EQ(grid->Table().CopyText(), before) << name;
        EXPECT_EQ(refused, refusedBefore + 1) << name << ": the user is told why";
    }
    EXPECT_EQ(changes->count(), changesBefore);
}

TEST_F(TravGridTest, TheCaptionRowStaysInSightWhileScrolling) {
    QHeaderView *header = grid->horizontalHeader();
    EXPECT_FALSE(header->isVisible()) << "row 0 itself is in sight";
    Start(1, 1001);
    ASSERT_GT(grid->TopRow(), 0);
    ASSERT_TRUE(header->isVisible());
    EXPECT_EQ(header->height(), grid->rowHeight(0));
    const QImage image = Snapshot(grid.get());
    const QPoint corner = header->mapTo(grid.get(), QPoint(header->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(PixelAt(image, corner), QColor(9, 109, 178));
    // Scrolled back to the top, row 0 shows in its own place again.
    grid->scrollToTop();
    EXPECT_EQ(grid->TopRow(), 0);
    EXPECT_FALSE(header->isVisible());
}

} // namespace
} // namespace tess::test
