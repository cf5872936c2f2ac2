// What the user typed into the input table survives every command of the
// window: text still in the cell editor, the Edit menu on selected cells with
// undo, New, a computation error and a dropped file.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "ui/dialogs/MRUMenuManager.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace tess;
using namespace tess::test;

namespace {

class InputEditingTest : public MainWindowTest {
protected:
    void Show() {
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    // Types text into (col, row) and leaves it in the open editor.
    void TypeWithoutEnter(int col, int row, const QString &text) {
        ASSERT_TRUE(Grid().MoveTo(col, row));
        Grid().setFocus();
        QTest::keyClick(&Grid(), text.at(0).toLatin1());
        ASSERT_NE(Grid().cellEditor(), nullptr);
        QTest::keyClicks(Grid().cellEditor(), text.mid(1));
    }

    static std::vector<std::string> RowsOnDisk(const QString &path) {
        TBlockFileReadWrite file;
        EXPECT_TRUE(file.ReadTraverseFile(QFile::encodeName(path).toStdString()));
        return file.LineStrings;
    }
};

TEST_F(InputEditingTest, TextLeftInTheEditorIsSavedBeforeAnyCommandReplacesIt) {
    const std::vector<std::pair<const char *, std::function<void(TfrmMain &)>>> commands = {
        {"close box", [](TfrmMain &w) { w.close(); }},
        {"New", [](TfrmMain &w) { w.mnuFileNew->trigger(); }},
        {"Open", [](TfrmMain &w) { w.mnuFileOpen->trigger(); }},
        {"Recent",
         [](TfrmMain &w) {
             w.RecentFiles()->AddToRecent(w.FileName());
             w.mnuFileRecent->actions().constFirst()->trigger();
         }},
    };
    const QString other = WriteDocument(QStringLiteral("other.trv"), "2.75", "closed-loop.txt");
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        const QString mine = WriteDocument(QStringLiteral("mine.trv"), "2.75");
        ASSERT_TRUE(Window->ProcessOpenTravFile(mine));
        Show();
        TypeWithoutEnter(TTravTable::colStation, 1, QStringLiteral("BM9"));
        Prompts.Reset();
        Prompts.YesNoCancelAnswers = {TPromptAnswer::Yes};
        Prompts.OpenPath = other;

        command(*Window);

        ASSERT_EQ(Prompts.TextsOf(QStringLiteral("yesnocancel")).size(), 1u);
        EXPECT_EQ(RowsOnDisk(mine).front().substr(0, 4), "BM9\t");
    }
}

TEST_F(InputEditingTest, EditMenuCutThenPasteRestoresTheSelectedCells) {
    PasteExample();
    const std::vector<std::string> rows = TableRows();
    ASSERT_TRUE(Grid().MoveTo(1, 1));
    ASSERT_TRUE(Grid().MoveTo(7, 4, true));
    Window->mnuEditCut->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "");
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 5), "T1") << "outside the selection";
    EXPECT_TRUE(Window->Modified());
    Window->mnuEditPaste->trigger();
    EXPECT_EQ(TableRows(), rows);

    // Undo takes the paste back, then the cut; redo does them again.
    Window->mnuEditUndo->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "");
    Window->mnuEditUndo->trigger();
    EXPECT_EQ(TableRows(), rows);
    Window->mnuEditRedo->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "");
    EXPECT_EQ(Window->mnuEditRedo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    // Only on the page of the input table.
    Window->PageControl1->setCurrentWidget(Window->TabSheet2);
    Window->mnuEditUndo->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "");
}

// A NUL byte would cut its row short on save: such clipboard text is not
// pasted, into the selection or as a whole table, and the user is told why.
TEST_F(InputEditingTest, ClipboardTextWithANulByteIsNotPasted) {
    PasteExample();
    const std::vector<std::string> rows = TableRows();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(QByteArray("A\tB\0C\n", 7)));
    ASSERT_TRUE(QGuiApplication::clipboard()->text().contains(QChar(0)));
    ASSERT_TRUE(Grid().MoveTo(1, 1));
    Window->mnuEditPaste->trigger();
    Grid().PasteTextFromClipboard();
    EXPECT_EQ(TableRows(), rows);
    ASSERT_EQ(Prompts.Messages().size(), 2u);
    EXPECT_EQ(Prompts.Messages()[0],
              QStringLiteral(
                  "The clipboard was not pasted: line 1 holds a NUL byte, which no table cell can keep"));
}

TEST_F(InputEditingTest, TheContextMenusWholeTableCutAsksFirst) {
    PasteExample();
    Prompts.OKCancelAnswer = false;
    Grid().MenuItem(2)->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "BM1");
    EXPECT_FALSE(Window->Modified());
    Prompts.OKCancelAnswer = true;
    Grid().MenuItem(2)->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "");
    EXPECT_EQ(Prompts.TextsOf(QStringLiteral("okcancel")).size(), 2u);
    EXPECT_TRUE(Window->Modified());
}

TEST_F(InputEditingTest, NewClearsEveryCellAndForgetsTheUndoSteps) {
    PasteExample();
    Grid().Table().SetCellText(TTravTable::colSpare, 3, "note");
    Grid().Table().SetCellText(TTravTable::colStation, 1999, "last");
    Grid().Table().SetCellText(TTravTable::colHozDist, 1998, "12");
    Window->InitializeNewInstance();
    TTravTable empty;
    empty.FillUnselectedCell();
    EXPECT_EQ(TableRows(), empty.GetRowStrings());
    EXPECT_FALSE(Grid().Table().CanUndo());
}

TEST_F(InputEditingTest, AComputationErrorNamesTheStationAndMovesTheCursorThere) {
    PasteExample();
    Grid().Table().SetCellText(TTravTable::colHozDist, 6, "12,5");
    Window->PageControl1->setCurrentWidget(Window->TabSheet2);
    Compute();
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_EQ(
        Prompts.Messages()[0],
        QStringLiteral("Leg from station No 3 to 4, \"Horizontal Distance\": \"12,5\" is not a number"));
    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
    EXPECT_EQ(Grid().Col(), TTravTable::colHozDist);
    EXPECT_EQ(Grid().Row(), 6);
}

TEST_F(InputEditingTest, TheComputationTableSaysWhenTheInputChangedSinceIt) {
    PasteExample();
    Compute();
    EXPECT_EQ(Window->PageControl1->tabText(1), QStringLiteral("Computation table"));
    ASSERT_TRUE(Grid().MoveTo(1, 1));
    Grid().ClearSelectedCells();
    EXPECT_TRUE(Window->ResultsOutOfDate());
    EXPECT_EQ(Window->PageControl1->tabText(1), QStringLiteral("Computation table (input changed)"));
    Grid().UndoEdit();
    Compute();
    EXPECT_FALSE(Window->ResultsOutOfDate());
    EXPECT_EQ(Window->PageControl1->tabText(1), QStringLiteral("Computation table"));
}

TEST_F(InputEditingTest, ADocumentWithAnOverlongTableLineIsRefusedAndTheTableKept) {
    PasteExample();
    const std::vector<std::string> rows = TableRows();
    TBlockFileReadWrite file;
    file.AssignLineStrings({"A"});
    std::vector<uint8_t> bytes = file.WriteTraverseBytes();
    // The one line (at 10303: its length, then its byte) becomes 1 MB long.
    const uint32_t length = 1u << 20;
    bytes.resize(10303);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(length >> shift));
    bytes.resize(bytes.size() + length, 'x');
    const QString path = TempPath(QStringLiteral("long-line.trv"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    out.close();

    EXPECT_FALSE(Window->ProcessOpenTravFile(path));
    EXPECT_EQ(Prompts.Messages(),
              std::vector<QString>{path + QStringLiteral(" is not format of Tessarovinda.")});
    EXPECT_EQ(TableRows(), rows);
}

TEST_F(InputEditingTest, ADroppedTraverseFileOpensAfterTheSaveQuestion) {
    const QString other = WriteDocument(QStringLiteral("dropped.trv"), "2.75", "closed-loop.txt");
    PasteExample();
    Window->GridContentChange();
    EXPECT_FALSE(Drop(TempPath(QStringLiteral("missing.trv"))));
    Prompts.YesNoCancelAnswers = {TPromptAnswer::Cancel};
    EXPECT_TRUE(Drop(other));
    EXPECT_TRUE(Window->FileName().isEmpty());
    Prompts.YesNoCancelAnswers = {TPromptAnswer::No};
    EXPECT_TRUE(Drop(other));
    EXPECT_EQ(Window->FileName(), other);
    EXPECT_EQ(TableRows(), RowsOnDisk(other));
}

} // namespace
