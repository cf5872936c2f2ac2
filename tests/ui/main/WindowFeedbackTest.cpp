// What the window shows after each command: a new or opened document from
// its top with no results of the one before, the unsaved-changes mark, the
// save messages and the recent list, drops, the results opened in a
// spreadsheet program or copied, a read-only table, and a window that fits
// its screen.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "results/PrintOutSpreadSheet.h"
#include "ui/dialogs/MRUMenuManager.h"
#include "ui/main/StatusPanels.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace tess;
using namespace tess::test;

namespace {

class WindowFeedbackTest : public MainWindowTest {
protected:
    bool ResultCommandsEnabled() const {
        return Window->ButtonListItem(TfrmMain::FirstResultCommand)->isEnabled();
    }
};

TEST_F(WindowFeedbackTest, NewAndOpenShowTheDocumentFromItsTopWithoutTheLastResults) {
    const QString path = WriteDocument(QStringLiteral("other.trv"), "2.75", "closed-loop.txt");
    const std::vector<std::pair<const char *, std::function<void()>>> commands = {
        {"Open", [&] { Window->TbtMainOpenClick(); }},
        {"Open Recent", [&] { Window->MnuOpenRecent(Window->RecentFiles(), path); }},
        {"New", [&] { Window->InitializeNewInstance(); }},
    };
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        PasteExample();
        Compute();
        ASSERT_NE(Window->LastResult(), nullptr);
        ASSERT_TRUE(Grid().MoveTo(4, 1500));
        Prompts.YesNoCancelAnswers = {TPromptAnswer::No};
        Prompts.OpenPath = path;

        command();

        EXPECT_EQ(Window->LastResult(), nullptr);
        EXPECT_FALSE(Window->Computed());
        EXPECT_FALSE(Window->ResultsOutOfDate());
        EXPECT_EQ(Window->PrintOutSheet()->ComputationSheet().LineCount(), 0)
            << "the table of the last result";
        EXPECT_EQ(Window->Summary().ItemCount, 0);
        EXPECT_FALSE(ResultCommandsEnabled());
        EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
        EXPECT_EQ(std::pair(Grid().Col(), Grid().Row()), std::pair(1, 1));
        EXPECT_EQ(Grid().verticalScrollBar()->value(), 0);
        // Nothing is left to export: the command says so.
        Prompts.Reset();
        Window->MnuSaveAsSpreadSheetClick();
        ASSERT_EQ(Prompts.Messages().size(), 1u);
        EXPECT_TRUE(Prompts.Messages()[0].contains(QStringLiteral("compute the traverse first")));
    }
}

TEST_F(WindowFeedbackTest, TheCaptionMarksUnsavedChangesAndSaveSaysItSaved) {
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tessarovinda V2.75[*]"));
    EXPECT_FALSE(Window->isWindowModified());
    Grid().Table().SetCellText(1, 1, "A");
    Window->GridContentChange();
    EXPECT_TRUE(Window->isWindowModified());

    Prompts.SavePath = TempPath(QStringLiteral("typed.trv"));
    ASSERT_TRUE(Window->MnuFileSaveAsClick());
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75 - ") + Prompts.SavePath);
    ASSERT_FALSE(Window->RecentFiles()->Recent.isEmpty());
    EXPECT_EQ(Window->RecentFiles()->Recent.front(), Prompts.SavePath) << "Save As adds to Open Recent";

    Window->GridContentChange();
    Window->SetPanelText(0, QString());
    ASSERT_TRUE(Window->TbtMainSaveClick());
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_TRUE(Window->PanelText(0).contains(Prompts.SavePath)) << Window->PanelText(0).toStdString();
}

TEST_F(WindowFeedbackTest, AFileThatDoesNotOpenIsNotAddedToRecent) {
    const QString junk = TempPath(QStringLiteral("junk.trv"));
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a traverse");
    }
    Prompts.OpenPath = junk;
    Window->TbtMainOpenClick();
    EXPECT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_FALSE(Window->RecentFiles()->Recent.contains(junk));
}

TEST_F(WindowFeedbackTest, ADroppedFileIsCopiedNeverMoved) {
    const QString path = WriteDocument(QStringLiteral("dropped.trv"), "2.75");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(Window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(Window.get(), &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(Window->FileName(), path);
    EXPECT_TRUE(QFileInfo::exists(path));

    // A source that only offers to move is refused.
    QDragEnterEvent moveOnly(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window.get(), &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());
}

TEST_F(WindowFeedbackTest, TheResultOpensInTheSpreadsheetProgram) {
    std::vector<QUrl> opened;
    bool started = true;
    Window->OpenUrl = [&](const QUrl &url) {
        opened.push_back(url);
        return started;
    };
    Window->MnuProjectLinkExcelClick();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(Prompts.Messages().size(), 1u) << "nothing computed yet: the command says so";

    PasteExample();
    Compute();
    EXPECT_TRUE(Window->tbtLinkExcel->isEnabled());
    Prompts.Reset();
    Window->tbtLinkExcel->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Prompts.Messages().empty());
    const QString path = opened[0].toLocalFile();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx"))) << path.toStdString();
    EXPECT_EQ(ReadText(QFile::encodeName(path).toStdString()).substr(0, 2), "PK") << "an xlsx workbook";

    // A second opening writes a workbook of its own; no program is a message.
    started = false;
    Window->mnuProjectLinkExcel->trigger();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[1], opened[0]);
    EXPECT_EQ(Prompts.Messages().size(), 1u);
}

// A temporary folder that cannot be made is named in the message; nothing opens.
TEST_F(WindowFeedbackTest, TheResultWithoutATemporaryFolderSaysWhere) {
    PasteExample();
    Compute();
    bool opened = false;
    Window->OpenUrl = [&](const QUrl &) { return opened = true; };
    const QByteArray saved = qgetenv("TMPDIR");
    // An ordinary file as the temporary folder: no folder can be made in it,
    // not even by root (Qt takes a TMPDIR that does not exist for "/").
    const QString missing = TempPath(QStringLiteral("plain-file"));
    ASSERT_TRUE(QFile(missing).open(QIODevice::WriteOnly));
    qputenv("TMPDIR", QFile::encodeName(missing));
    Prompts.Reset();
    Window->tbtLinkExcel->click();
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    EXPECT_FALSE(opened);
    ASSERT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Prompts.Messages()[0].startsWith(QStringLiteral("File handling error occurred. Details: ") +
                                                 missing + QStringLiteral(": ")))
        << Prompts.Messages()[0].toStdString();

    // With the folder back, the next opening works.
    Window->tbtLinkExcel->click();
    EXPECT_TRUE(opened);
}

TEST_F(WindowFeedbackTest, ResultCellsAreCopiedAsShown) {
    PasteExample();
    Compute();
    TPrintOutSpreadSheet &sheet = *Window->PrintOutSheet();
    const int row = sheet.ComputationSheet().FirstBodyRow();
    ASSERT_TRUE(sheet.MoveTo(1, row));
    ASSERT_TRUE(sheet.MoveTo(3, row + 1, true));
    Window->mnuEditCopy->trigger();
    const QString expected = QString::fromStdString(sheet.worksheet().displayText(row, 1) + "\t" +
                                                    sheet.worksheet().displayText(row, 2) + "\t" +
                                                    sheet.worksheet().displayText(row, 3) + "\n");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(expected))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 2);

    // Select All from the table's context menu, then its Copy.
    const QList<QAction *> menu = sheet.actions();
    ASSERT_EQ(menu.size(), 3);
    menu[2]->trigger();
    menu[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), sheet.gridRowCount());

    // Copy values (Ctrl+Shift+C): the coordinates without thousands
    // separators, the angles as shown.
    EXPECT_EQ(menu[1]->text(), "Copy &values");
    int northing = -1;
    for (int col = 0; col < sheet.gridColumnCount() && northing < 0; ++col)
        if (sheet.worksheet().displayText(row, col).find(',') != std::string::npos)
            northing = col;
    ASSERT_GE(northing, 0) << "a coordinate shown with its thousands grouped";
    Window->PageControl1->setCurrentWidget(Window->TabSheet2);
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    sheet.setFocus();
    ASSERT_TRUE(sheet.MoveTo(1, row));
    ASSERT_TRUE(sheet.MoveTo(northing, row, true));
    QTest::keyClick(&sheet, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList expected2;
    for (int col = 1; col <= northing; ++col) {
        QString shown = QString::fromStdString(sheet.worksheet().displayText(row, col));
        if (sheet.worksheet().kind(row, col) == sheet::CellKind::Number)
            shown.remove(QLatin1Char(','));
        expected2.append(shown);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected2.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QLatin1Char(',')));
}

TEST_F(WindowFeedbackTest, AReadOnlyTableSaysWhyAtEveryRefusedEditInTheStatusBar) {
    PasteExample();
    const std::vector<std::string> rows = TableRows();
    Grid().MenuItem(0)->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    const std::vector<std::pair<const char *, std::function<void()>>> edits = {
        {"Delete", [&] { QTest::keyClick(&Grid(), Qt::Key_Delete); }},
        {"typing", [&] { QTest::keyClicks(&Grid(), QStringLiteral("7")); }},
        {"F2", [&] { QTest::keyClick(&Grid(), Qt::Key_F2); }},
        {"double click",
         [&] {
             QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                                Grid().cellRect(1, 1).center());
         }},
        {"Paste", [&] { Window->mnuEditPaste->trigger(); }},
        {"Cut", [&] { Window->mnuEditCut->trigger(); }},
    };
    for (const auto &[name, edit] : edits) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Grid().MoveTo(1, 1));
        Window->SetPanelText(0, QString());
        edit();
        EXPECT_TRUE(Window->PanelText(0).contains(QStringLiteral("read-only"))) << Window->PanelText(0).toStdString();
        EXPECT_EQ(Grid().cellEditor(), nullptr);
        EXPECT_EQ(TableRows(), rows);
    }
    // Said in the status bar only: no box to close at every key.
    EXPECT_TRUE(Prompts.Messages().empty());
    EXPECT_FALSE(Window->Modified());
}

TEST_F(WindowFeedbackTest, TheWindowFitsItsScreenAndPanelsShowTheirWholeText) {
    // A display scale that makes the designed size larger than the screen.
    TfrmMain big(nullptr, 3.0);
    big.SetUserPrompts(&Prompts);
    const QRect area = big.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(big.geometry())) << big.width() << "x" << big.height();

    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    TStatusPanel &panel = *Window->StatusPanels[0];
    Window->SetPanelText(0, QStringLiteral("short"));
    EXPECT_TRUE(panel.toolTip().isEmpty());
    const QString longText = QStringLiteral("จัดเก็บไฟล์  : ") + QString(300, QLatin1Char('x'));
    Window->SetPanelText(0, longText);
    EXPECT_TRUE(panel.TextIsCut());
    EXPECT_EQ(panel.toolTip(), longText);
}

} // namespace
