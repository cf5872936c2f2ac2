// The questions, messages, file dialogs and modal windows of the main window,
// behind one interface so that they can be answered without a person (tests,
// scripted runs). TQtUserPrompts shows the real Qt dialogs.
#pragma once

#include "core/ComputationResult.h"

#include "core/TraverseModel.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace tess {

class TCalcMemoBox;
class TfrmAboutBox;
class TfrmProjInfo;
class TfrmSummary;
class TfrmUTM;
class TfrmAdjustment;
struct TAdjustmentSettings;

enum class TPromptAnswer { Yes, No, Cancel };

// A file dialog as the main window configures it. Filter uses Qt's form:
// "Name (*.a *.b);;All files (*)".
struct TFileDialogOptions {
    QString Title;
    QString Filter;
    QString DefaultSuffix; // without the dot
    bool ConfirmOverwrite = false;
    // Where the dialog opens: FileDialogStartFolder() of the open document.
    QString Folder;
};

// The extension of a file dialog's name filter, from its first "*.ext"
// pattern ("Comma-delimited files (*.csv)" gives "csv"); empty for none.
QString FilterSuffix(const QString &nameFilter);
// Gives dialog the default suffix of its selected filter, and again each time
// another filter is chosen; fallback for a filter without an extension. So a
// name typed without an extension gets the chosen filter's, and the overwrite
// question asks about the file that will be written.
void FollowFilterSuffix(QFileDialog &dialog, const QString &fallback);

class TUserPrompts {
public:
    virtual ~TUserPrompts() = default;

    // An information box with OK and Cancel; true only for OK.
    virtual bool ConfirmOKCancel(QWidget *parent, const QString &title, const QString &text) = 0;
    // The same box with a check box "Do not ask again"; doNotAskAgain is
    // whether it was left checked (whatever the answer).
    virtual bool ConfirmOKCancel(QWidget *parent, const QString &title, const QString &text,
                                 bool &doNotAskAgain) = 0;
    // A confirmation box with Yes and Cancel; true only for Yes.
    virtual bool ConfirmYesCancel(QWidget *parent, const QString &title, const QString &text) = 0;
    // An information box with Yes, No and Cancel; closing it is Cancel.
    virtual TPromptAnswer AskYesNoCancel(QWidget *parent, const QString &title, const QString &text) = 0;
    // A plain message box with OK.
    virtual void ShowMessage(QWidget *parent, const QString &text) = 0;

    // The chosen path, or empty text when the dialog was cancelled.
    virtual QString OpenFileName(QWidget *parent, const TFileDialogOptions &options) = 0;
    virtual QString SaveFileName(QWidget *parent, const TFileDialogOptions &options) = 0;
    // Several files to open, empty when cancelled; by default the one that
    // OpenFileName gives.
    virtual QStringList OpenFileNames(QWidget *parent, const TFileDialogOptions &options) {
        const QString path = OpenFileName(parent, options);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    // A save dialog with several filters (";;"-separated in Filter):
    // filterIndex is the one the user left chosen, counted from 1.
    virtual QString SaveFileName(QWidget *parent, const TFileDialogOptions &options, int &filterIndex) = 0;

    // The modal windows of the main window's commands; each returns when the
    // window has closed.
    virtual void ShowLog(TCalcMemoBox &box, const std::vector<std::string> &lines) = 0;
    virtual void ShowSummary(TfrmSummary &form, const TTessarovindaInfoHeaderPackedEx &info,
                             const TSummaryResult &summary) = 0;
    virtual void ShowProjectInfo(TfrmProjInfo &form, TTessarovindaInfoHeaderPackedEx &header,
                                 bool &modified) = 0;
    // True when the dialog ended with OK (datum and utm then hold its records).
    virtual bool ShowUTMSettings(TfrmUTM &form, TDatumInfo &datum, TUTMProjectionPacked &utm) = 0;
    // True when the settings were changed with OK.
    virtual bool ShowAdjustmentSettings(TfrmAdjustment &form, TAdjustmentSettings &settings,
                                        TClosureStandard &standard) = 0;
    virtual void ShowAbout(TfrmAboutBox &box) = 0;
    // The plot window over parent on the computation's traverse.
    virtual void ShowPlot(QWidget *parent, const TComputationSnapshot &result) = 0;
};

class TQtUserPrompts : public TUserPrompts {
public:
    bool ConfirmOKCancel(QWidget *parent, const QString &title, const QString &text) override;
    bool ConfirmOKCancel(QWidget *parent, const QString &title, const QString &text,
                         bool &doNotAskAgain) override;
    bool ConfirmYesCancel(QWidget *parent, const QString &title, const QString &text) override;
    TPromptAnswer AskYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    void ShowMessage(QWidget *parent, const QString &text) override;
    QString OpenFileName(QWidget *parent, const TFileDialogOptions &options) override;
    QString SaveFileName(QWidget *parent, const TFileDialogOptions &options) override;
    QStringList OpenFileNames(QWidget *parent, const TFileDialogOptions &options) override;
    QString SaveFileName(QWidget *parent, const TFileDialogOptions &options, int &filterIndex) override;
    void ShowLog(TCalcMemoBox &box, const std::vector<std::string> &lines) override;
    void ShowSummary(TfrmSummary &form, const TTessarovindaInfoHeaderPackedEx &info,
                     const TSummaryResult &summary) override;
    void ShowProjectInfo(TfrmProjInfo &form, TTessarovindaInfoHeaderPackedEx &header,
                         bool &modified) override;
    bool ShowUTMSettings(TfrmUTM &form, TDatumInfo &datum, TUTMProjectionPacked &utm) override;
    bool ShowAdjustmentSettings(TfrmAdjustment &form, TAdjustmentSettings &settings,
                                TClosureStandard &standard) override;
    void ShowAbout(TfrmAboutBox &box) override;
    void ShowPlot(QWidget *parent, const TComputationSnapshot &result) override;
};

} // namespace tess
