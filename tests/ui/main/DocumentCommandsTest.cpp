// New, Open, Save, Save As, the recent files, closing and the command-line
// file on the main window.
#include "tests/ui/main/MainWindowTestSupport.h"

#include "grid/widgets/TravGrid.h"
#include "results/PrintOutSpreadSheet.h"
#include "ui/dialogs/MRUMenuManager.h"
#include "ui/dialogs/ProjInfoDialog.h"
#include "ui/dialogs/UTMDialog.h"
#include "widgets/RememberedPlaces.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

using namespace tess;
using namespace tess::test;
namespace fs = std::filesystem;

namespace {

const QString CurrentFormatMessage =
    QStringLiteral("ไฟล์วงรอบจัดเก็บด้วย Tessarovinda ฟอร์แม็ตของไฟล์รุ่น 2.50  เป็นรุ่นปัจจุบันล่าสุดแล้ว");

QString OpenedMessage(const QString &fileName) {
    return QStringLiteral("เปิดไฟล์ :  ") + fileName + QStringLiteral("  สำเร็จเรียบร้อย");
}
QString SavedAsMessage(const QString &path) {
    return QStringLiteral("จัดเก็บไฟล์  : ") + path + QStringLiteral(" เรียบร้อยแล้ว");
}
QString OlderFileMessage(const QString &version) {
    return QStringLiteral("ไฟล์วงรอบจัดเก็บด้วย Tessarovinda รุ่น ") + version +
           QStringLiteral(" การจัดเก็บครั้งต่อไปจะถูกปรับเป็นรุ่นปัจจุบัน");
}
QString VersionQuestion(const QString &path, const QString &version) {
    return QStringLiteral("Data file version is 2.50\rBut the \"") + path +
           QStringLiteral("\" was saved from version ") + version +
           QStringLiteral(".\rDo you want to save to a new version?");
}

const QString SaveFirstQuestion = QStringLiteral("The data has been changed. Do you want to save it first?");
const QString CloseQuestion =
    QStringLiteral("The data has been changed. Do you want to save before exiting?");

class DocumentCommandsTest : public MainWindowTest {
protected:
    static TBlockFileReadWrite ReadBack(const QString &path) {
        TBlockFileReadWrite file;
        EXPECT_TRUE(file.ReadTraverseFile(QFile::encodeName(path).toStdString())) << path.toStdString();
        return file;
    }

    // The user types into the table.
    void Type(int col, int row, const std::string &text) {
        Grid().Table().SetCellText(col, row, text);
        Window->GridContentChange();
    }

    int YesCancelCount() const {
        return static_cast<int>(Prompts.TextsOf(QStringLiteral("yescancel")).size());
    }
};

TEST_F(DocumentCommandsTest, OpenFillsTheDocumentAndReportsIt) {
    const QString path =
        WriteDocument(QStringLiteral("link.trv"), "2.75", "link-traverse.txt", u"Canal survey");
    PasteExample("closed-loop.txt");
    Compute();
    Prompts.Reset();
    Prompts.OpenPath = path;

    Window->tbtMainOpen->click();

    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(Prompts.FileDialogs[0].Title, QStringLiteral("Open Tessarovinda file..."));
    // One filter for each kind of input, from the registry.
    EXPECT_EQ(Prompts.FileDialogs[0].Filter,
              QStringLiteral("Traverse documents (*.trv *.TRV);;Table text (*.txt *.TXT);;All files (*)"));
    EXPECT_TRUE(Prompts.Records.empty());
    EXPECT_EQ(TableRows(), ReadBack(path).LineStrings);
    EXPECT_EQ(InfoText(Window->InfoHeader(), iiProjectName), u"Canal survey");
    EXPECT_EQ(Window->FileName(), path);
    EXPECT_EQ(Window->ShortFileName(), QStringLiteral("link.trv"));
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75 - ") + path);
    EXPECT_EQ(Window->PanelText(0), OpenedMessage(QStringLiteral("link.trv")));
    EXPECT_EQ(Window->PanelText(2), CurrentFormatMessage);
    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
    EXPECT_FALSE(Window->Computed());
    EXPECT_FALSE(Window->Modified());
    for (int position = TfrmMain::FirstResultCommand; position <= TfrmMain::LastResultCommand; ++position)
        EXPECT_FALSE(Window->ButtonListItem(position)->isEnabled()) << position;
    EXPECT_EQ(Window->RecentFiles()->Recent.value(0), path);
}

TEST_F(DocumentCommandsTest, AFileThatIsNotATraverseFileLeavesTheTableAsItWas) {
    const QString bad = TempPath(QStringLiteral("notes.trv"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("these are my notes, not a traverse");
    }
    PasteExample();
    Type(TTravTable::colStation, 1, "BM1-typed");
    const std::vector<std::string> before = TableRows();
    Prompts.YesNoCancelAnswers = {TPromptAnswer::No};
    Prompts.OpenPath = bad;

    Window->TbtMainOpenClick();

    EXPECT_EQ(Prompts.Messages(),
              std::vector<QString>{bad + QStringLiteral(" is not format of Tessarovinda.")});
    EXPECT_EQ(TableRows(), before);
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75"));
    EXPECT_TRUE(Window->Modified());
    // Only a file that opened is offered again.
    EXPECT_FALSE(Window->RecentFiles()->Recent.contains(bad));
}

TEST_F(DocumentCommandsTest, CancelledOrMissingOpenDoesNothing) {
    PasteExample();
    const std::vector<std::string> before = TableRows();
    const QStringList recent = Window->RecentFiles()->Recent;
    for (const QString &path : {QString(), TempPath(QStringLiteral("missing.trv"))}) {
        Prompts.OpenPath = path;
        Window->TbtMainOpenClick();
        EXPECT_EQ(TableRows(), before);
        EXPECT_TRUE(Prompts.Messages().empty());
        EXPECT_EQ(Window->RecentFiles()->Recent, recent);
    }
}

// A file from a release before 2.5: OlderFileMessage on opening; Save asks first, Cancel
// writes nothing and asks again next time; Yes writes version 2.75 and later
// Saves ask nothing.
TEST_F(DocumentCommandsTest, OlderFileAsksBeforeItIsSavedInTheNewVersion) {
    const QString path = WriteDocument(QStringLiteral("old.trv"), "2.40");
    ASSERT_TRUE(Window->ProcessOpenTravFile(path));
    EXPECT_EQ(Window->PanelText(2), OlderFileMessage(QStringLiteral("2.40")));
    const std::string original = ReadText(path.toStdString());

    Prompts.YesCancelAnswer = false;
    EXPECT_FALSE(Window->TbtMainSaveClick());
    EXPECT_FALSE(Window->TbtMainSaveClick());
    ASSERT_EQ(YesCancelCount(), 2);
    EXPECT_EQ(Prompts.Records[0].Title, QStringLiteral("Data file need to save to a new version."));
    EXPECT_EQ(Prompts.Records[0].Text, VersionQuestion(path, QStringLiteral("2.40")));
    EXPECT_EQ(ReadText(path.toStdString()), original);

    Prompts.YesCancelAnswer = true;
    Type(TTravTable::colStation, 1, "BM1a");
    EXPECT_TRUE(Window->TbtMainSaveClick());
    EXPECT_EQ(YesCancelCount(), 3);
    EXPECT_EQ(ReadBack(path).FileVersionText(), "2.75");
    EXPECT_EQ(ReadBack(path).LineStrings, TableRows());
    EXPECT_EQ(Window->PanelText(2), CurrentFormatMessage);
    EXPECT_FALSE(Window->Modified());

    EXPECT_TRUE(Window->TbtMainSaveClick());
    EXPECT_EQ(YesCancelCount(), 3);
}

// 2.6 is below 2.75 (OlderFileMessage) but not below the data version 2.5 (no question).
TEST_F(DocumentCommandsTest, AFileOfVersionTwoSixIsSavedWithoutAQuestion) {
    const QString path = WriteDocument(QStringLiteral("v26.trv"), "2.60");
    ASSERT_TRUE(Window->ProcessOpenTravFile(path));
    EXPECT_EQ(Window->PanelText(2), OlderFileMessage(QStringLiteral("2.60")));
    EXPECT_TRUE(Window->TbtMainSaveClick());
    EXPECT_TRUE(Prompts.Records.empty());
    EXPECT_EQ(ReadBack(path).FileVersionText(), "2.75");
    EXPECT_EQ(Window->RecentFiles()->Recent.value(0), path);
}

TEST_F(DocumentCommandsTest, FileDialogsStartInTheDocumentsFolderElseTheLastOne) {
    const QString settings = QDir::homePath() + QStringLiteral("/.tessarovinda.ini");
    const QString last = TempPath(QStringLiteral("last"));
    ASSERT_TRUE(QDir().mkpath(last));
    QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("LastFolder"), last);
    PasteExample();
    const QString path = TempPath(QStringLiteral("bound/new.trv"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    Prompts.SavePath = path;

    EXPECT_TRUE(Window->TbtMainSaveClick()); // untitled: the last folder
    Prompts.OpenPath = path;
    Window->tbtMainOpen->click(); // bound: the document's folder
    QSettings(settings, QSettings::IniFormat).remove(QStringLiteral("LastFolder"));

    ASSERT_EQ(Prompts.FileDialogs.size(), 2u);
    EXPECT_EQ(Prompts.FileDialogs[0].Folder, last);
    EXPECT_EQ(Prompts.FileDialogs[1].Folder, QFileInfo(path).absolutePath());
}

TEST_F(DocumentCommandsTest, SaveAsBindsANewDocumentAndLaterSavesAskNothing) {
    PasteExample();
    Type(TTravTable::colStation, 1, "BM1");
    const QString path = TempPath(QStringLiteral("new.trv"));
    Prompts.SavePath = path;

    EXPECT_TRUE(Window->TbtMainSaveClick()); // no file yet: Save As

    ASSERT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(Prompts.FileDialogs[0].Title, QStringLiteral("Save as Tessarovinda."));
    EXPECT_EQ(Prompts.FileDialogs[0].Filter, QStringLiteral("Tessarovinda (*.trv *.TRV)"));
    EXPECT_EQ(Prompts.FileDialogs[0].DefaultSuffix, QStringLiteral("trv"));
    EXPECT_TRUE(Prompts.FileDialogs[0].ConfirmOverwrite);
    EXPECT_EQ(ReadBack(path).LineStrings, TableRows());
    EXPECT_EQ(Window->FileName(), path);
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75 - ") + path);
    EXPECT_EQ(Window->PanelText(0), SavedAsMessage(path));
    EXPECT_EQ(Window->PanelText(2), CurrentFormatMessage);
    EXPECT_FALSE(Window->Modified());

    Type(TTravTable::colStation, 1, "BM1b");
    EXPECT_TRUE(Window->mnuFileSave->isEnabled());
    Window->mnuFileSave->trigger();
    EXPECT_TRUE(Prompts.Records.empty());
    EXPECT_EQ(Prompts.FileDialogs.size(), 1u);
    EXPECT_EQ(ReadBack(path).LineStrings, TableRows());
    EXPECT_FALSE(Window->Modified()); // a completed Save clears it too
}

TEST_F(DocumentCommandsTest, CancelledSaveAsWritesNothing) {
    Type(TTravTable::colStation, 1, "A");
    Prompts.SavePath.clear();
    EXPECT_FALSE(Window->TbtMainSaveClick());
    EXPECT_TRUE(Window->SaveCancelled());
    EXPECT_TRUE(Window->Modified());
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75"));
    EXPECT_TRUE(fs::is_empty(Folder.path().toStdString()));
}

TEST_F(DocumentCommandsTest, SaveWritesAgainAFileDeletedSinceItWasOpened) {
    const QString path = WriteDocument(QStringLiteral("gone.trv"), "2.75");
    ASSERT_TRUE(Window->ProcessOpenTravFile(path));
    Type(TTravTable::colStation, 3, "T1x");
    ASSERT_TRUE(QFile::remove(path));

    EXPECT_TRUE(Window->TbtMainSaveClick());
    EXPECT_TRUE(Prompts.Records.empty());
    EXPECT_EQ(ReadBack(path).LineStrings, TableRows());
    EXPECT_FALSE(Window->Modified());
}

// A save that fails says where and why, keeps the document modified and
// bound to its file, and leaves whatever was on disk as it was.
TEST_F(DocumentCommandsTest, AFailedSaveKeepsTheDocumentAndTheFileOnDisk) {
    enum class TFailure { FileTooLarge, FolderRemoved, FileReplacedByFolder };
    for (const TFailure failure :
         {TFailure::FileTooLarge, TFailure::FolderRemoved, TFailure::FileReplacedByFolder}) {
        SCOPED_TRACE(static_cast<int>(failure));
        Window = std::make_unique<TfrmMain>(nullptr, 1.0);
        Window->SetUserPrompts(&Prompts);
        Prompts.Reset();
        const QString folder = TempPath(QStringLiteral("sub%1").arg(static_cast<int>(failure)));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/doc.trv");
        WriteDocument(QStringLiteral("sub%1/doc.trv").arg(static_cast<int>(failure)), "2.75");
        ASSERT_TRUE(Window->ProcessOpenTravFile(path));
        Type(TTravTable::colStation, 3, "T1-changed");
        const QString caption = Window->Caption();
        const std::string original = ReadText(path.toStdString());

        bool saved = true;
        if (failure == TFailure::FileTooLarge) {
            // The new file cannot be written in full.
            rlimit previous{};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
            const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = previous;
            limited.rlim_cur = 4096;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
            saved = Window->TbtMainSaveClick();
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, previousHandler);
            EXPECT_EQ(ReadText(path.toStdString()), original);
        } else if (failure == TFailure::FolderRemoved) {
            ASSERT_TRUE(QDir(folder).removeRecursively());
            saved = Window->TbtMainSaveClick();
            EXPECT_FALSE(QFileInfo::exists(folder));
        } else {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QDir().mkpath(path));
            saved = Window->TbtMainSaveClick();
            EXPECT_TRUE(QFileInfo(path).isDir());
        }

        EXPECT_FALSE(saved);
        ASSERT_EQ(Prompts.Messages().size(), 1u);
        const QString message = Prompts.Messages()[0];
        EXPECT_TRUE(message.startsWith(QStringLiteral("The traverse file was not saved.\r") + path +
                                       QStringLiteral(": ")))
            << message.toStdString();
        EXPECT_TRUE(Window->Modified());
        EXPECT_EQ(Window->FileName(), path);
        EXPECT_EQ(Window->Caption(), caption);

        // Closing then asks, and Yes keeps the window open.
        Prompts.YesNoCancelAnswers = {TPromptAnswer::Yes};
        if (failure == TFailure::FolderRemoved) {
            EXPECT_FALSE(Window->FormClose());
        }
    }
}

TEST_F(DocumentCommandsTest, SaveAsIntoAMissingFolderKeepsTheDocumentAsItWas) {
    PasteExample();
    Type(TTravTable::colStation, 1, "BM1");
    Prompts.SavePath = TempPath(QStringLiteral("no/such/folder/new.trv"));
    EXPECT_FALSE(Window->MnuFileSaveAsClick());
    EXPECT_EQ(Prompts.Messages().size(), 1u);
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_TRUE(Window->Modified());
    EXPECT_TRUE(Window->PanelText(0).isEmpty());
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75"));
}

// ---------------------------------------------------------------------------
// Closing

TEST_F(DocumentCommandsTest, ClosePromptOnlyForAModifiedDocument) {
    EXPECT_TRUE(Window->FormClose());
    EXPECT_TRUE(Prompts.Records.empty());

    Type(TTravTable::colStation, 1, "A");
    Prompts.YesNoCancelAnswers = {TPromptAnswer::Cancel, TPromptAnswer::No};
    EXPECT_FALSE(Window->FormClose());
    EXPECT_TRUE(Window->FormClose());
    EXPECT_EQ(Prompts.TextsOf(QStringLiteral("yesnocancel")),
              (std::vector<QString>{CloseQuestion, CloseQuestion}));
    EXPECT_EQ(Prompts.Records[0].Title, QStringLiteral("Information"));
    EXPECT_TRUE(fs::is_empty(Folder.path().toStdString()));
}

TEST_F(DocumentCommandsTest, CloseWithYesSavesFirstAndStaysWhenTheSaveAsIsCancelled) {
    Type(TTravTable::colStation, 1, "A");
    Prompts.YesNoCancelAnswers = {TPromptAnswer::Yes};
    Prompts.SavePath.clear();
    EXPECT_FALSE(Window->FormClose());
    EXPECT_TRUE(Window->Modified());
    EXPECT_TRUE(Window->SaveCancelled());

    const QString path = TempPath(QStringLiteral("closing.trv"));
    Prompts.YesNoCancelAnswers = {TPromptAnswer::Yes};
    Prompts.SavePath = path;
    EXPECT_TRUE(Window->FormClose());
    EXPECT_FALSE(Window->Modified());
    EXPECT_EQ(ReadBack(path).LineStrings, TableRows());
}

// A declined version question writes nothing, so the window must not close.
TEST_F(DocumentCommandsTest, CloseWithYesStaysWhenTheVersionQuestionIsDeclined) {
    const QString path = WriteDocument(QStringLiteral("old.trv"), "2.40");
    ASSERT_TRUE(Window->ProcessOpenTravFile(path));
    Type(TTravTable::colStation, 1, "A");
    Prompts.YesNoCancelAnswers = {TPromptAnswer::Yes};
    Prompts.YesCancelAnswer = false;
    EXPECT_FALSE(Window->FormClose());
    EXPECT_TRUE(Window->Modified());
}

TEST_F(DocumentCommandsTest, TheWindowsCloseEventRunsThePrompt) {
    Window->show();
    Type(TTravTable::colStation, 1, "A");
    Prompts.YesNoCancelAnswers = {TPromptAnswer::Cancel};
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    Prompts.YesNoCancelAnswers = {TPromptAnswer::No};
    Window->mnuFileExit->trigger();
    EXPECT_FALSE(Window->isVisible());
}

// Only a window that really closes keeps its place for the next run.
TEST_F(DocumentCommandsTest, AClosingWindowKeepsItsPlaceForTheNextRun) {
    const QString settings = QDir::homePath() + QStringLiteral("/.tessarovinda.ini");
    const QString key = QStringLiteral("Windows/MainWindow");
    QSettings(settings, QSettings::IniFormat).remove(key);
    Window->setGeometry(70, 80, 900, 640);
    Window->show();
    Type(TTravTable::colStation, 1, "A");
    Prompts.YesNoCancelAnswers = {TPromptAnswer::Cancel};
    EXPECT_FALSE(Window->close());
    EXPECT_FALSE(QSettings(settings, QSettings::IniFormat).contains(key));
    Prompts.YesNoCancelAnswers = {TPromptAnswer::No};
    EXPECT_TRUE(Window->close());

    QMainWindow next;
    EXPECT_TRUE(RestoreWindowPlacement(next, QStringLiteral("MainWindow")));
    QSettings(settings, QSettings::IniFormat).remove(key);
    EXPECT_EQ(next.geometry(), Window->geometry());
}

// ---------------------------------------------------------------------------
// Asking before a modified document is replaced

enum class TReplacingCommand { New, Open, Recent };

class ReplacingCommandTest
    : public DocumentCommandsTest,
      public ::testing::WithParamInterface<std::tuple<TReplacingCommand, TPromptAnswer>> {
protected:
    void Run(TReplacingCommand command, const QString &path) {
        switch (command) {
        case TReplacingCommand::New:
            Window->tbtMainNew->click();
            break;
        case TReplacingCommand::Open:
            Prompts.OpenPath = path;
            Window->mnuFileOpen->trigger();
            break;
        case TReplacingCommand::Recent:
            Window->RecentFiles()->AddToRecent(path);
            ASSERT_FALSE(Window->mnuFileRecent->actions().isEmpty());
            Window->mnuFileRecent->actions().constFirst()->trigger();
            break;
        }
    }
};

TEST_P(ReplacingCommandTest, AsksWhetherToSaveAModifiedDocumentFirst) {
    const auto [command, answer] = GetParam();
    const QString other = WriteDocument(QStringLiteral("other.trv"), "2.75", "closed-loop.txt");
    const QString mine = WriteDocument(QStringLiteral("mine.trv"), "2.75");
    ASSERT_TRUE(Window->ProcessOpenTravFile(mine));
    Type(TTravTable::colStation, 1, "BM1-edited");
    const std::vector<std::string> edited = TableRows();
    Prompts.YesNoCancelAnswers = {answer};

    Run(command, other);

    EXPECT_EQ(Prompts.TextsOf(QStringLiteral("yesnocancel")), std::vector<QString>{SaveFirstQuestion});
    const std::vector<std::string> onDisk = ReadBack(mine).LineStrings;
    if (answer == TPromptAnswer::Cancel) {
        EXPECT_EQ(TableRows(), edited);
        EXPECT_TRUE(Window->Modified());
        EXPECT_EQ(Window->FileName(), mine);
        EXPECT_NE(onDisk, edited);
        return;
    }
    EXPECT_EQ(onDisk == edited, answer == TPromptAnswer::Yes);
    EXPECT_FALSE(Window->Modified());
    if (command == TReplacingCommand::New) {
        EXPECT_TRUE(Window->FileName().isEmpty());
        EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "");
        EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75"));
    } else {
        EXPECT_EQ(Window->FileName(), other);
        EXPECT_EQ(TableRows(), ReadBack(other).LineStrings);
        EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75 - ") + other);
    }
}

std::string
ReplacingCaseName(const ::testing::TestParamInfo<std::tuple<TReplacingCommand, TPromptAnswer>> &info) {
    static const char *const commands[] = {"New", "Open", "Recent"};
    static const char *const answers[] = {"Yes", "No", "Cancel"};
    return std::string(commands[static_cast<int>(std::get<0>(info.param))]) +
           answers[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(AllAnswers, ReplacingCommandTest,
                         ::testing::Combine(::testing::Values(TReplacingCommand::New, TReplacingCommand::Open,
                                                              TReplacingCommand::Recent),
                                            ::testing::Values(TPromptAnswer::Yes, TPromptAnswer::No,
                                                              TPromptAnswer::Cancel)),
                         ReplacingCaseName);

TEST_F(DocumentCommandsTest, NewEmptiesTheTableAndKeepsTheProjectInformation) {
    const QString path =
        WriteDocument(QStringLiteral("doc.trv"), "2.40", "link-traverse.txt", u"Canal survey");
    ASSERT_TRUE(Window->ProcessOpenTravFile(path));
    Compute();

    Window->InitializeNewInstance();

    EXPECT_EQ(Prompts.Questions().size(), 1u); // only the compute confirmation
    TTravTable empty;
    empty.FillUnselectedCell();
    EXPECT_EQ(TableRows(), empty.GetRowStrings());
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75"));
    EXPECT_TRUE(Window->PanelText(0).isEmpty());
    EXPECT_EQ(Window->PanelText(2), OlderFileMessage(QStringLiteral("2.40")));
    EXPECT_EQ(Window->PageControl1->currentWidget(), Window->TabSheet1);
    EXPECT_TRUE(Window->LogLines().empty());
    EXPECT_EQ(Window->CalcStrings(), nullptr);
    EXPECT_EQ(Window->LastResult(), nullptr);
    EXPECT_FALSE(Window->tbtMemo->isEnabled());
    EXPECT_EQ(InfoText(Window->InfoHeader(), iiProjectName), u"Canal survey");
    // No result of the document before stays in view.
    EXPECT_EQ(Window->PrintOutSheet()->ComputationSheet().LineCount(), 0);
    EXPECT_FALSE(Window->Computed());
}

// ---------------------------------------------------------------------------
// Recent files and the command line

TEST_F(DocumentCommandsTest, RecentFilesAreConfiguredAndKeptInTheConfigurationFolder) {
    TMRUMenuManager &recent = *Window->RecentFiles();
    EXPECT_EQ(recent.MaxRecent(), 5);
    EXPECT_EQ(recent.MaxItemLength(), 128);
    EXPECT_EQ(recent.MenuCaptionMask(), QStringLiteral("(%d) %s"));
    EXPECT_EQ(recent.MenuItem(), Window->mnuFileRecent);
    EXPECT_EQ(recent.PopupMenu(), Window->PopupMenu1);
    EXPECT_EQ(recent.IniFileName(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/tessarovinda/recent.ini"));

    const QString path = WriteDocument(QStringLiteral("listed.trv"), "2.75");
    Prompts.OpenPath = path;
    Window->TbtMainOpenClick();
    EXPECT_EQ(Window->mnuFileRecent->actions().value(0)->text(), QStringLiteral("(1) ") + path);
    EXPECT_EQ(Window->PopupMenu1->actions().value(0)->text(), QStringLiteral("(1) ") + path);

    Window.reset(); // the list is saved with the window
    TfrmMain again(nullptr, 1.0);
    EXPECT_EQ(again.RecentFiles()->Recent.value(0), path);
}

TEST_F(DocumentCommandsTest, OpeningARecentFileClearsTheLastResultAndUsesTheDashCaption) {
    const QString path = WriteDocument(QStringLiteral("recent.trv"), "2.75");
    PasteExample();
    Compute();
    Window->MnuOpenRecent(Window->RecentFiles(), path);
    EXPECT_FALSE(Window->Computed());
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75 - ") + path);

    // A recent file that is gone: nothing visible happens.
    const QString caption = Window->Caption();
    Window->MnuOpenRecent(Window->RecentFiles(), TempPath(QStringLiteral("gone.trv")));
    EXPECT_EQ(Window->Caption(), caption);
    EXPECT_TRUE(Prompts.Messages().empty());
}

TEST_F(DocumentCommandsTest, TheCommandLineFileOpensOnTheFirstActivationOnly) {
    const QString path = WriteDocument(QStringLiteral("start.trv"), "2.75");
    Window->SetStartFile(path);
    Window->FormActivate();
    EXPECT_EQ(Window->FileName(), path);
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75 ") + path);
    EXPECT_EQ(Window->PanelText(0), OpenedMessage(QStringLiteral("start.trv")));
    // Not a recent file.
    EXPECT_NE(Window->RecentFiles()->Recent.value(0), path);

    Window->InitializeNewInstance();
    Window->FormActivate();
    EXPECT_TRUE(Window->FileName().isEmpty());
}

TEST_F(DocumentCommandsTest, AMissingCommandLineFileIsIgnoredSilently) {
    Window->SetStartFile(TempPath(QStringLiteral("missing.trv")));
    Window->FormActivate();
    EXPECT_TRUE(Window->FileName().isEmpty());
    EXPECT_TRUE(Prompts.Records.empty());
    EXPECT_EQ(Window->Caption(), QStringLiteral("Tessarovinda V2.75"));
}

TEST_F(DocumentCommandsTest, ShowingTheWindowActivatesItAndOpensTheFile) {
    const QString path = WriteDocument(QStringLiteral("shown.trv"), "2.75");
    Window->SetStartFile(path);
    Window->show();
    Window->activateWindow();
    // The offscreen platform activates a shown window; on a loaded machine
    // that may take long, so the wait is generous and a window never
    // activated fails the test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get(), 60000)) << "the window was never activated";
    EXPECT_EQ(Window->FileName(), path);
}

// ---------------------------------------------------------------------------
// Dialog commands

TEST_F(DocumentCommandsTest, ProjectInformationAndAcceptedUTMChangesMarkTheDocumentModified) {
    Prompts.OnProjectInfo = [](TfrmProjInfo &form, TTessarovindaInfoHeaderPackedEx &header, bool &modified) {
        form.Open(header, modified);
        form.txtProjInfo->setText(QStringLiteral("Harbour"));
        form.cmdOKClick();
    };
    Window->tbtMainInfo->click();
    EXPECT_EQ(InfoText(Window->InfoHeader(), iiProjectName), u"Harbour");
    EXPECT_TRUE(Window->Modified());

    Window = std::make_unique<TfrmMain>(nullptr, 1.0);
    Window->SetUserPrompts(&Prompts);
    bool useUTM = true;
    Prompts.OnUTMSettings = [&useUTM](TfrmUTM &form, TDatumInfo &datum, TUTMProjectionPacked &utm) {
        form.Open(datum, utm);
        form.chkUTM->setChecked(useUTM);
        // A new document's factor of 0 is refused: the user types one.
        form.txtConstant->setText(QStringLiteral("0.9996"));
        form.cmdOKClick();
        if (!form.Accepted)
            return false;
        datum = form.DatumInfo;
        utm = form.GetData();
        return true;
    };
    Window->tbtUTM->click();
    EXPECT_TRUE(bool(Window->UTMProjection().UseUTM));
    EXPECT_TRUE(Window->Modified());
}

TEST_F(DocumentCommandsTest, EditCommandsWorkOnTheInputTableOnScreen) {
    PasteExample();
    ASSERT_TRUE(Grid().MoveTo(TTravTable::colStation, 1));
    Window->mnuEditCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("BM1\n"));

    Window->PageControl1->setCurrentWidget(Window->TabSheet2);
    Window->mnuEditCut->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "BM1");
    EXPECT_FALSE(Window->Modified());

    Window->PageControl1->setCurrentWidget(Window->TabSheet1);
    Window->mnuEditCut->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "");
    EXPECT_TRUE(Window->Modified());
    Window->mnuEditPaste->trigger();
    EXPECT_EQ(Grid().Table().CellText(TTravTable::colStation, 1), "BM1");
}

} // namespace
