// The main window under test: an application object with its error handler,
// a home and configuration folder of its own, and prompts that answer as the
// test says instead of waiting for a person.
#pragma once

#include "files/TraverseFile.h"
#include "grid/model/TableComputation.h"
#include "grid/model/TravTable.h"
#include "grid/widgets/TravGrid.h"
#include "ui/main/MainWindow.h"
#include "ui/main/TessApplication.h"
#include "ui/windows/CalcMemoBox.h"
#include "ui/windows/SummaryForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tess::test {

// Made once; HOME and XDG_CONFIG_HOME point into a private folder before
// anything reads them, so the user's settings and recent files are never
// touched.
inline TTessarovindaApplication *Application() {
    if (auto *existing = qobject_cast<TTessarovindaApplication *>(QCoreApplication::instance()))
        return existing;
    // Under TMPDIR (as the rest of the system's temporary files), and removed
    // when the test process ends.
    static std::string folder = QDir::tempPath().toStdString() + "/tess-mainwindow-home-XXXXXX";
    if (!mkdtemp(folder.data()))
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    qputenv("HOME", folder.c_str());
    qputenv("XDG_CONFIG_HOME", QByteArray(folder.c_str()) + "/.config");
    static int argc = 1;
    static char name[] = "test_mainwindow";
    static char *argv[] = {name, nullptr};
    auto *application = new TTessarovindaApplication(argc, argv);
    // Windows closed by a test must not end a later test's event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    return application;
}

inline std::string ReadText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ExampleTable(const std::string &name) {
    return ReadText(std::string(TESS_SOURCE_DIR) + "/examples/" + name);
}

// A question or message as the window asked it.
struct TPromptRecord {
    QString Kind; // "okcancel", "yescancel", "yesnocancel", "message"
    QString Title;
    QString Text;
    bool BusyCursor = false; // a busy cursor was on while it was shown
};

class TFakePrompts : public TUserPrompts {
public:
    bool OKCancelAnswer = true;
    bool DoNotAskAgainAnswer = false; // the check box of a box that has one, as left
    int DoNotAskAgainOffered = 0;     // boxes shown with that check box
    bool YesCancelAnswer = false;
    std::deque<TPromptAnswer> YesNoCancelAnswers; // Cancel once they run out
    QString OpenPath;                             // empty: the dialog is cancelled
    std::vector<TComputationSnapshot> PlotShown;
    QString SavePath;
    int SaveFilter = 1; // the filter a save dialog with several returns, from 1
    std::vector<TPromptRecord> Records;
    std::vector<TFileDialogOptions> FileDialogs;
    int LogShown = 0;
    int SummaryShown = 0;
    int AboutShown = 0;
    std::function<void(TfrmProjInfo &, TTessarovindaInfoHeaderPackedEx &, bool &)> OnProjectInfo;
    std::function<bool(TfrmUTM &, TDatumInfo &, TUTMProjectionPacked &)> OnUTMSettings;
    std::function<bool(TfrmAdjustment &, TAdjustmentSettings &, TClosureStandard &)> OnAdjustmentSettings;

    std::vector<QString> Messages() const { return TextsOf(QStringLiteral("message")); }
    std::vector<QString> Questions() const {
        std::vector<QString> texts;
        for (const TPromptRecord &record : Records) {
            if (record.Kind != QStringLiteral("message"))
                texts.push_back(record.Text);
        }
        return texts;
    }
    std::vector<QString> TextsOf(const QString &kind) const {
        std::vector<QString> texts;
        for (const TPromptRecord &record : Records) {
            if (record.Kind == kind)
                texts.push_back(record.Text);
        }
        return texts;
    }
    void Reset() {
        Records.clear();
        FileDialogs.clear();
        LogShown = SummaryShown = AboutShown = 0;
        PlotShown.clear();
    }

    bool ConfirmOKCancel(QWidget *, const QString &title, const QString &text) override {
        Record(QStringLiteral("okcancel"), title, text);
        return OKCancelAnswer;
    }
    bool ConfirmOKCancel(QWidget *, const QString &title, const QString &text, bool &doNotAskAgain) override {
        Record(QStringLiteral("okcancel"), title, text);
        ++DoNotAskAgainOffered;
        doNotAskAgain = DoNotAskAgainAnswer;
        return OKCancelAnswer;
    }
    bool ConfirmYesCancel(QWidget *, const QString &title, const QString &text) override {
        Record(QStringLiteral("yescancel"), title, text);
        return YesCancelAnswer;
    }
    TPromptAnswer AskYesNoCancel(QWidget *, const QString &title, const QString &text) override {
        Record(QStringLiteral("yesnocancel"), title, text);
        if (YesNoCancelAnswers.empty())
            return TPromptAnswer::Cancel;
        const TPromptAnswer answer = YesNoCancelAnswers.front();
        YesNoCancelAnswers.pop_front();
        return answer;
    }
    void ShowMessage(QWidget *, const QString &text) override { Record(QStringLiteral("message"), {}, text); }
    QString OpenFileName(QWidget *, const TFileDialogOptions &options) override {
        FileDialogs.push_back(options);
        return OpenPath;
    }
    QString SaveFileName(QWidget *, const TFileDialogOptions &options) override {
        FileDialogs.push_back(options);
        return SavePath;
    }
    QString SaveFileName(QWidget *, const TFileDialogOptions &options, int &filterIndex) override {
        FileDialogs.push_back(options);
        filterIndex = SaveFilter;
        return SavePath;
    }
    void ShowLog(TCalcMemoBox &box, const std::vector<std::string> &lines) override {
        box.Fill(lines);
        ++LogShown;
    }
    void ShowSummary(TfrmSummary &form, const TTessarovindaInfoHeaderPackedEx &,
                     const TSummaryResult &summary) override {
        form.ShowSummary(summary);
        ++SummaryShown;
    }
    void ShowProjectInfo(TfrmProjInfo &form, TTessarovindaInfoHeaderPackedEx &header,
                         bool &modified) override {
        if (OnProjectInfo)
            OnProjectInfo(form, header, modified);
    }
    bool ShowUTMSettings(TfrmUTM &form, TDatumInfo &datum, TUTMProjectionPacked &utm) override {
        return OnUTMSettings ? OnUTMSettings(form, datum, utm) : false;
    }
    bool ShowAdjustmentSettings(TfrmAdjustment &form, TAdjustmentSettings &settings,
                                TClosureStandard &standard) override {
        return OnAdjustmentSettings ? OnAdjustmentSettings(form, settings, standard) : false;
    }
    void ShowAbout(TfrmAboutBox &) override { ++AboutShown; }
    void ShowPlot(QWidget *, const TComputationSnapshot &result) override { PlotShown.push_back(result); }

private:
    void Record(const QString &kind, const QString &title, const QString &text) {
        Records.push_back({kind, title, text, QGuiApplication::overrideCursor() != nullptr});
    }
};

// The engine run straight on the table text, as the reference for what the
// window's compute command must produce.
struct TReferenceRun {
    std::vector<std::string> Log;
    std::vector<std::string> CalcStrings;
    TSummaryResult Summary;

    explicit TReferenceRun(const std::string &tableText, const std::string &fileName = {}) {
        TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(tableText);
        TComputationSettings settings;
        settings.FileName = fileName;
        const TComputationSnapshot result = ComputeTable(table, settings);
        Log = result->Log;
        CalcStrings = result->CalcStrings;
        Summary = result->SummaryResult;
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Application(); }

    MainWindowTest() {
        Window = std::make_unique<TfrmMain>(nullptr, 1.0);
        Window->SetUserPrompts(&Prompts);
    }
    ~MainWindowTest() override {
        // Nothing may be left to ask when the window goes.
        Window.reset();
        TTessarovindaApplication::RestoreAllCursors();
    }

    TTravGrid &Grid() { return *Window->TravGrid(); }

    void PasteExample(const std::string &name = "link-traverse.txt") {
        Window->TravGrid()->Table().PasteText(ExampleTable(name));
    }

    // Computes with the confirmation answered OK.
    void Compute() {
        Prompts.OKCancelAnswer = true;
        Window->TbtMainCalcClick();
    }

    QString TempPath(const QString &name) const { return Folder.filePath(name); }

    // A traverse document whose header carries versionText, holding the rows
    // of an example table.
    QString WriteDocument(const QString &name, const std::string &versionText,
                          const std::string &example = "link-traverse.txt",
                          const std::u16string &project = u"") {
        TTravTable table;
        table.FillUnselectedCell();
        table.PasteText(ExampleTable(example));
        TBlockFileReadWrite file(QFile::encodeName(TempPath(name)).toStdString());
        TTessarovindaAppHeaderPacked header = CurrentAppHeader();
        header.Version.Assign(versionText);
        file.SetCurAppHeader(header);
        SetInfoText(file.InfoHeader, iiProjectName, project);
        file.AssignLineStrings(table.GetRowStrings());
        EXPECT_TRUE(file.WriteTraverseFile()) << file.SaveError.Message();
        return TempPath(name);
    }

    // Drops path on the window; true when the window took the drop.
    bool Drop(const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.get(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.get(), &dropped);
        return enter.isAccepted();
    }

    // Cells of the input table in stored-row form.
    std::vector<std::string> TableRows() { return Window->TravGrid()->Table().GetRowStrings(); }

    QTemporaryDir Folder;
    TFakePrompts Prompts;
    std::unique_ptr<TfrmMain> Window;
};

} // namespace tess::test
