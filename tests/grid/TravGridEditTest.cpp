// Editing the input grid with the keys and commands a person knows: typed
// station names kept as typed, Delete, the selected-cell clipboard commands,
// undo and redo, and stations inserted and deleted from the context menu.
#include "tests/grid/TravGridFixture.h"

#include "files/TraverseDocument.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QToolTip>

#include <filesystem>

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
    const Case cases[] = {{1, 3, "007"}, {1, 3, "1.10"},    {1, 3, "2E5"},   {7, 3, "0012"},
                          {5, 3, "2E5"}, {2, 3, "90.3000"}, {6, 3, "-0.50"}, {4, 4, "231.200"}};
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

// A cell whose text cannot be read is painted red when its edit ends, with
// the reason as its tooltip and, with its place, for the status bar; typed
// right, or undone, the mark goes.
TEST_F(TravGridTest, ACellThatCannotBeReadIsMarkedWhenItsEditEnds) {
    std::vector<std::string> told;
    grid->OnCellFault = [&told](const std::string &message) { told.push_back(message); };
    struct Case {
        int col, row;
        const char *typed;
        const char *fault;
    };
    const Case cases[] = {
        {4, 4, "231,200",
         "\"231,200\" is not a number: type a point (.) as the decimal separator, not a comma"},
        {2, 3, "125.7000", "\"125.7000\" has 70 minutes: an angle DDD.MMSS takes minutes below 60"},
        {3, 4, "45 06 60", "\"45 06 60\" has 60 seconds: an angle takes seconds below 60"},
        {5, 5, "1605000x", "\"1605000x\" is not a number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        told.clear();
        Start(c.col, c.row);
        Type(c.typed);
        EXPECT_EQ(grid->CellFault(c.col, c.row), "") << "no mark while typing";
        PressReturn();
        EXPECT_EQ(grid->CellFault(c.col, c.row), c.fault);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], TTableInputError::CellPlaceText(c.row, c.col) + ": " + c.fault);
        EXPECT_EQ(grid->Table().CellText(c.col, c.row), c.typed) << "nothing typed is lost";

        // Red on screen, the reason as the tooltip.
        const QPoint inside = CellCenter(c.col, c.row) + QPoint(0, 8);
        ASSERT_TRUE(grid->MoveTo(1, 1));
        EXPECT_EQ(PixelAt(Snapshot(grid->viewport()), inside), grid::ToQColor(TTravGrid::FaultCellColor));
        QHelpEvent help(QEvent::ToolTip, CellCenter(c.col, c.row), grid->viewport()->mapToGlobal(inside));
        QApplication::sendEvent(grid->viewport(), &help);
        EXPECT_EQ(QToolTip::text().toStdString(), c.fault);
        QToolTip::hideText();
    }

    // Undone, the text before comes back and the mark goes with the fault.
    grid->UndoEdit();
    EXPECT_EQ(grid->CellFault(5, 5), "");
    EXPECT_NE(PixelAt(Snapshot(grid->viewport()), CellCenter(5, 5) + QPoint(0, 8)),
              grid::ToQColor(TTravGrid::FaultCellColor));
    // Typed right, the mark goes and the status bar's message with it.
    told.clear();
    Start(4, 4);
    Type("231.200");
    PressReturn();
    EXPECT_EQ(grid->CellFault(4, 4), "");
    EXPECT_EQ(told, std::vector<std::string>{""});
    // A paste is checked as it is written; a computation still refuses it.
    grid->Table().PasteCells(4, 6, "12,5");
    EXPECT_EQ(grid->CellFault(4, 6),
              "\"12,5\" is not a number: type a point (.) as the decimal separator, not a comma");
    grid->Table().SetCellText(4, 6, "");
    EXPECT_EQ(grid->CellFault(4, 6), "");
}

// An angle typed in degrees, minutes and seconds takes the packed form as
// its edit ends, in one undo step with the typing.
TEST_F(TravGridTest, AnglesTypedInDegreesMinutesSecondsArePackedWhenTheEditEnds) {
    const std::pair<const char *, const char *> cases[] = {
        {"125 06 52", "125.0652"}, {"125-06-52", "125.0652"}, {"125d06m52.5s", "125.06525"}};
    for (const auto &[typed, packed] : cases) {
        SCOPED_TRACE(typed);
        Start(2, 3);
        Type(typed);
        EXPECT_EQ(grid->Table().CellText(2, 3), typed);
        PressReturn();
        EXPECT_EQ(grid->Table().CellText(2, 3), packed);
        EXPECT_EQ(grid->displayText(3, 2), packed);
        EXPECT_EQ(grid->CellFault(2, 3), "");
    }
    // The editor's text goes in as typed, the degree sign as UTF-8.
    Start(3, 4);
    QTest::keyClick(grid.get(), '4');
    ASSERT_NE(grid->cellEditor(), nullptr);
    QTest::keyClicks(grid->cellEditor(), QString::fromUtf8("5\u00B030'15\""));
    PressReturn();
    EXPECT_EQ(grid->Table().CellText(3, 4), "45.3015");
    grid->UndoEdit();
    EXPECT_EQ(grid->Table().CellText(3, 4), "");
    grid->RedoEdit();
    EXPECT_EQ(grid->Table().CellText(3, 4), "45.3015");
    // A station name is never an angle.
    Start(1, 5);
    Type("1 2 3");
    PressReturn();
    EXPECT_EQ(grid->Table().CellText(1, 5), "1 2 3");
}

// What was typed comes back as it was typed after the document is saved
// and opened again, as a document does on the window's Open.
TEST_F(TravGridTest, TypedTextComesBackAsTypedAfterSavingAndOpening) {
    const struct {
        int col, row;
        const char *typed, *kept;
    } cells[] = {{1, 1, "A", "A"},
                 {5, 1, "1605000.250", "1605000.250"},
                 {6, 1, "500000.0", "500000.0"},
                 {4, 2, "231.200", "231.200"},
                 {1, 3, "B", "B"},
                 {2, 3, "125 06 52", "125.0652"},
                 {3, 4, "90.3000", "90.3000"}};
    for (const auto &c : cells) {
        Start(c.col, c.row);
        Type(c.typed);
        PressReturn();
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tess-typed-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "typed.trv").string();
    TTraverseDocument saved;
    TFileError error;
    ASSERT_TRUE(saved.Save(path, grid->Table().GetRowStrings(), error)) << error.Message();

    TTravGrid opened(nullptr, 1.0);
    opened.FillUnselectedCell();
    TTraverseDocument document;
    std::vector<std::string> rows;
    ASSERT_TRUE(document.Open(path, rows, error)) << error.Message();
    opened.ResetDocumentTable();
    opened.Table().AssignLineStrings(rows);
    for (const auto &c : cells) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(opened.displayText(c.row, c.col), c.kept);
    }
    EXPECT_EQ(opened.Table().GetRowStrings(), grid->Table().GetRowStrings());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tess::test
