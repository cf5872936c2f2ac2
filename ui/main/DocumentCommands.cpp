// The main window's document commands: New, Open, Open Recent, Save and
// Save As, with the unsaved-changes prompt and the version messages. Open,
// Open Recent, a dropped file and the command-line file all choose their
// reader in the registry of files/InputKinds.h.
#include "ui/main/MainWindow.h"
#include "ui/main/NetworkMembers.h"

#include "files/InputKinds.h"
#include "files/field/FieldReduction.h"
#include "grid/model/TableTextInput.h"
#include "grid/widgets/TravGrid.h"
#include "ui/dialogs/Configurations.h"
#include "ui/dialogs/MRUMenuManager.h"
#include "ui/main/MainWindowTexts.h"
#include "ui/main/StatusPanels.h"
#include "ui/windows/ReductionReport.h"
#include "widgets/SaveFailure.h"
#include "widgets/RememberedPlaces.h"

#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <QTabWidget>

namespace tess {

using namespace mainwindow;

namespace {

const char *const OpenDialogTitle = QT_TRANSLATE_NOOP("tess::TfrmMain", "Open Tessarovinda file...");
const char *const SaveAsDialogTitle = QT_TRANSLATE_NOOP("tess::TfrmMain", "Save as Tessarovinda.");
const QString SaveAsDialogFilter = QStringLiteral("Tessarovinda (*.trv *.TRV)");
const QString TrvSuffix = QStringLiteral("trv");

// The status messages of the file commands.
QString OpenedMessage(const QString &fileName) {
    return TfrmMain::tr("เปิดไฟล์ :  ") + fileName + TfrmMain::tr("  สำเร็จเรียบร้อย");
}

QString SavedAsMessage(const QString &path) {
    return TfrmMain::tr("จัดเก็บไฟล์  : ") + path + TfrmMain::tr(" เรียบร้อยแล้ว");
}

QString CurrentFormatMessage(double dataVersion) {
    return TfrmMain::tr("ไฟล์วงรอบจัดเก็บด้วย Tessarovinda ฟอร์แม็ตของไฟล์รุ่น ") +
           QString::asprintf("%4.2f", dataVersion) + TfrmMain::tr("  เป็นรุ่นปัจจุบันล่าสุดแล้ว");
}

QString OlderFileMessage(const QString &fileVersion) {
    return TfrmMain::tr("ไฟล์วงรอบจัดเก็บด้วย Tessarovinda รุ่น ") + fileVersion +
           TfrmMain::tr(" การจัดเก็บครั้งต่อไปจะถูกปรับเป็นรุ่นปัจจุบัน");
}

// One filter for each kind the registry holds, its extensions in lower and
// upper case, then every file (which the kinds' content tests choose from).
QString OpenDialogFilter() {
    QStringList filters;
    for (const TInputKind &kind : InputKinds()) {
        QStringList patterns;
        for (const char *extension : kind.Extensions)
            patterns << QStringLiteral("*.") + QString::fromLatin1(extension);
        for (const char *extension : kind.Extensions)
            patterns << QStringLiteral("*.") + QString::fromLatin1(extension).toUpper();
        filters << QString::fromLatin1(kind.FilterName) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QStringLiteral(")");
    }
    filters << TfrmMain::tr("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

const char *const ImportDialogTitle = QT_TRANSLATE_NOOP("tess::TfrmMain", "Import field data...");

// One filter for each field kind, then one for all of them and every file.
QString ImportDialogFilter() {
    QStringList filters, every;
    for (const TFieldKind &kind : FieldKinds()) {
        QStringList patterns;
        for (const auto &extensions : {kind.Extensions, kind.ContentExtensions}) {
            for (const char *extension : extensions)
                patterns << QStringLiteral("*.") + QString::fromLatin1(extension)
                         << QStringLiteral("*.") + QString::fromLatin1(extension).toUpper();
        }
        every << patterns;
        filters << QString::fromLatin1(kind.FilterName) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QStringLiteral(")");
    }
    filters.prepend(TfrmMain::tr("All field data (") + every.join(QLatin1Char(' ')) + QStringLiteral(")"));
    filters << TfrmMain::tr("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

} // namespace

// The tolerances of the reduction, from [FieldData] of the settings file
// where it gives them (SpreadSec, CollimationSec, IndexErrorSec,
// DistanceMm, DistancePpm); a value that is no number of 0 or more keeps
// its default.
TReductionTolerances FieldTolerances(const TConfigurations *configurations) {
    TReductionTolerances tolerances;
    if (configurations == nullptr || configurations->ConfigFilePath.isEmpty())
        return tolerances;
    QSettings ini(configurations->ConfigFilePath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("FieldData"));
    const std::pair<const char *, double *> keys[] = {
        {"SpreadSec", &tolerances.SpreadSec},         {"CollimationSec", &tolerances.CollimationSec},
        {"IndexErrorSec", &tolerances.IndexErrorSec}, {"DistanceMm", &tolerances.DistanceMm},
        {"DistancePpm", &tolerances.DistancePpm},
    };
    for (const auto &[key, value] : keys) {
        bool ok = false;
        const double read = ini.value(QString::fromLatin1(key)).toString().toDouble(&ok);
        if (ok && read >= 0 && std::isfinite(read))
            *value = read;
    }
    return tolerances;
}

namespace {

} // namespace

TReductionReportWindow *TfrmMain::ReductionReport() const {
    return FReductionReport;
}

void TfrmMain::MnuFileImportFieldClick() {
    if (!SaveChangesFirst())
        return;
    const QString path = Prompts().OpenFileName(
        this, {tr(ImportDialogTitle), ImportDialogFilter(), QString(), false, FileDialogStartFolder(FileName())});
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    ImportFieldFile(QFileInfo(path).absoluteFilePath());
}

bool TfrmMain::ImportFieldFile(const QString &path) {
    EndCellEditing();
    const std::string local = LocalPath(path);
    std::string text;
    TFileError error;
    if (!ReadFieldFile(local, text, error)) {
        Prompts().ShowMessage(this, QString::fromStdString(error.Message()));
        return false;
    }
    const TFieldKind *kind = FieldKindToImport(local, text);
    if (kind == nullptr) {
        Prompts().ShowMessage(this, path + tr(" is none of the field files Tessarovinda imports: ") +
                                        QString::fromStdString(FieldKindsText()) + QStringLiteral("."));
        return false;
    }
    TFieldData data;
    if (!kind->Read(text, data, error)) {
        Prompts().ShowMessage(this, path + QStringLiteral(": ") + QString::fromStdString(error.Reason));
        return false;
    }
    TReductionOptions options;
    options.Tolerances = FieldTolerances(FConfigurations);
    const TReduction reduction = ReduceField(data, options);
    if (!reduction.Refusal.empty()) {
        Prompts().ShowMessage(this, path + tr(": no traverse: ") +
                                        QString::fromStdString(reduction.Refusal));
        return false;
    }
    if (!LoadTableText(path, reduction.TableText))
        return false;
    SetPanelText(2, reduction.Warnings.empty()
                        ? tr("Field data reduced without warnings")
                        : QString::number(reduction.Warnings.size()) +
                              (reduction.Warnings.size() == 1 ? tr(" warning: ")
                                                              : tr(" warnings, the first: ")) +
                              QString::fromStdString(reduction.Warnings.front()));
    if (!FReductionReport) {
        FReductionReport = new TReductionReportWindow(this);
        FReductionReport->AskSavePath = [this] {
            return Prompts().SaveFileName(this, {tr("Save the reduction report as"),
                                                 tr("Text (*.txt)"), QStringLiteral("txt"), true,
                                                 FileDialogStartFolder(FileName())});
        };
        FReductionReport->ShowMessage = [this](const QString &message) { Prompts().ShowMessage(this, message); };
    }
    FReductionReport->SetReport(ReductionReportText(reduction));
    FReductionReport->show();
    FReductionReport->raise();
    return true;
}

const TInputKind *TfrmMain::KindToOpen(const QString &path, TFileError &error) {
    const std::string local = LocalPath(path);
    if (const TInputKind *kind = InputKindOfName(local))
        return kind;
    std::string head;
    if (!ReadInputHead(local, head, error))
        return nullptr;
    return WindowInputKind(local, head);
}

bool TfrmMain::SaveChangesFirst() {
    EndCellEditing();
    if (!FDocument.Modified)
        return true;
    switch (Prompts().AskYesNoCancel(
        this, InformationTitle, tr("The data has been changed. Do you want to save it first?"))) {
    case TPromptAnswer::No:
        return true;
    case TPromptAnswer::Yes:
        return TbtMainSaveClick();
    case TPromptAnswer::Cancel:
        break;
    }
    return false;
}

bool TfrmMain::WriteDocument(const QString &path) {
    EndCellEditing();
    TFileError error;
    if (!FDocument.Save(LocalPath(path), FTravGrid->Table().GetRowStrings(), error)) {
        Prompts().ShowMessage(this, SaveFailedMessage(TSavedFile::Document, error));
        return false;
    }
    UpdateModifiedMark();
    return true;
}

void TfrmMain::InitializeNewInstance() {
    if (!SaveChangesFirst())
        return;
    SetPanelText(0, QString());
    // Every cell goes, the spare column and the last rows included: the
    // next Save must not carry the old document's text into the new one.
    FTravGrid->Table().Clear();
    FTravGrid->ResetDocumentTable();
    ClearComputation();
    ShowTableFromTop();
    FDocument.FileName.clear();
    SetResultCommandsEnabled(false);
    // What was typed has just been saved or given up.
    FDocument.Modified = false;
    SetCaption(PlainCaption());
}

void TfrmMain::TbtMainOpenClick() {
    if (!SaveChangesFirst())
        return;
    QString path = Prompts().OpenFileName(this, {tr(OpenDialogTitle), OpenDialogFilter(), TrvSuffix, false,
                                                       FileDialogStartFolder(FileName())});
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    OpenChosenFile(path);
}

void TfrmMain::OpenChosenFile(const QString &chosen) {
    const QString path = QFileInfo(chosen).absoluteFilePath();
    // Only a document that opened is worth offering again.
    if (!ProcessOpenTravFile(path))
        return;
    FComputed = false;
    FRecentFiles->AddToRecent(path);
}

bool TfrmMain::ProcessOpenTravFile(const QString &Path) {
    EndCellEditing();
    TFileError error;
    const TInputKind *kind = KindToOpen(Path, error);
    if (kind == nullptr) {
        Prompts().ShowMessage(this, error.Failed() ? QString::fromStdString(error.Message())
                                                   : Path + tr(" is none of the files Tessarovinda "
                                                                           "opens: ") +
                                                         QString::fromStdString(InputKindsText()) +
                                                         QStringLiteral("."));
        return false;
    }
    // Read in full before anything is touched, so that a file that cannot
    // be read leaves the document as it was.
    TInput input;
    if (!kind->Read(LocalPath(Path), input, error)) {
        if (error.Kind == TFileErrorKind::Format)
            Prompts().ShowMessage(this, Path + tr(" is not format of Tessarovinda."));
        else
            Prompts().ShowMessage(this, QString::fromStdString(error.Message()));
        return false;
    }
    if (input.Form == TInputForm::TableText)
        return LoadTableText(Path, input.Text);
    std::vector<std::string> rows;
    FDocument.Take(LocalPath(Path), std::move(input.Document), rows);
    ClearComputation();
    {
        grid::WorksheetGrid::UpdateBlock update(*FTravGrid);
        FTravGrid->ResetDocumentTable();
        FTravGrid->Table().AssignLineStrings(rows);
    }
    ShowTableFromTop();
    SetCaption(DashCaption(Path));
    SetPanelText(0, OpenedMessage(QFileInfo(Path).fileName()));
    SetPanelText(2, FDocument.FileVersion < TTraverseDocument::ProgramVersion
                        ? OlderFileMessage(HeaderVersion(FDocument.FileAppHeader))
                        : CurrentFormatMessage(TTraverseDocument::DataVersion));
    SetResultCommandsEnabled(false);
    // Filling the table marked it changed; the document is the file on disk.
    FDocument.Modified = false;
    UpdateModifiedMark();
    return true;
}

// The only place where an opened table text meets the input grid.
bool TfrmMain::LoadTableText(const QString &Path, const std::string &text) {
    // Checked as the command line checks it, and then as a paste of the
    // whole table is, so that nothing in the file is dropped unseen.
    const std::string name = Path.toStdString();
    std::string rows;
    std::string fault = TableTextRows(name, text, rows);
    if (fault.empty())
        fault = LinesAfterTheEndFault(name, rows);
    if (fault.empty()) {
        if (const std::string pasteFault = FTravGrid->Table().PasteFault(rows); !pasteFault.empty())
            fault = name + ": " + pasteFault;
    }
    if (!fault.empty()) {
        Prompts().ShowMessage(this, QString::fromStdString(fault));
        return false;
    }
    // A new unnamed document, as New makes it, holding the text as a paste
    // of the whole table would.
    ClearComputation();
    {
        grid::WorksheetGrid::UpdateBlock update(*FTravGrid);
        FTravGrid->Table().Clear();
        FTravGrid->ResetDocumentTable();
        FTravGrid->Table().LoadText(rows);
    }
    ShowTableFromTop();
    FDocument.FileName.clear();
    SetResultCommandsEnabled(false);
    SetPanelText(0, OpenedMessage(QFileInfo(Path).fileName()));
    SetPanelText(2, QString());
    // Only a Save As (to a document) keeps what the text brought.
    FDocument.Modified = true;
    SetCaption(PlainCaption());
    return true;
}

void TfrmMain::OpenFile(const QString &Path) {
    const QString path = QFileInfo(Path).absoluteFilePath();
    // Table text opens as a new unnamed document, which keeps its caption.
    if (ProcessOpenTravFile(path) && !FDocument.FileName.empty())
        SetCaption(SpaceCaption(path));
}

void TfrmMain::MnuOpenRecent(TMRUMenuManager *, const QString &FileName) {
    if (!QFileInfo(FileName).isFile())
        return;
    if (FileName.endsWith(QStringLiteral(".trvnet"), Qt::CaseInsensitive)) {
        if (SaveNetworkChangesFirst())
            OpenNetworkProject(FileName);
        return;
    }
    if (!SaveChangesFirst())
        return;
    const QString previousCaption = Caption();
    SetCaption(SpaceCaption(FileName));
    if (!ProcessOpenTravFile(FileName))
        SetCaption(previousCaption);
}

bool TfrmMain::TbtMainSaveClick() {
    if (FDocument.FileName.empty())
        return MnuFileSaveAsClick();
    const QString fileName = FileName();
    // A file deleted since it was opened or saved is simply written again.
    if (QFileInfo::exists(fileName) && FDocument.FileIsOlder()) {
        const QChar CR(13);
        const QString message =
            tr("Data file version is ") +
            QString::asprintf("%4.2f", TTraverseDocument::DataVersion) + CR + tr("But the \"") +
            fileName + tr("\" was saved from version ") + HeaderVersion(FDocument.FileAppHeader) +
            QStringLiteral(".") + CR + tr("Do you want to save to a new version?");
        if (!Prompts().ConfirmYesCancel(this, tr("Data file need to save to a new version."),
                                        message))
            return false;
        if (!WriteDocument(fileName))
            return false;
        FRecentFiles->AddToRecent(fileName);
        SetPanelText(2, CurrentFormatMessage(TTraverseDocument::DataVersion));
        SetPanelText(0, SavedAsMessage(fileName));
        return true;
    }
    if (!WriteDocument(fileName))
        return false;
    FRecentFiles->AddToRecent(fileName);
    SetPanelText(0, SavedAsMessage(fileName));
    return true;
}

bool TfrmMain::MnuFileSaveAsClick() {
    QString path = Prompts().SaveFileName(this, {tr(SaveAsDialogTitle), SaveAsDialogFilter, TrvSuffix, true,
                                                       FileDialogStartFolder(FileName())});
    if (path.isEmpty()) {
        FSaveCancelled = true;
        return false;
    }
    path = QFileInfo(path).absoluteFilePath();
    if (!WriteDocument(path))
        return false;
    SetPanelText(2, CurrentFormatMessage(TTraverseDocument::DataVersion));
    SetPanelText(0, SavedAsMessage(path));
    FSaveCancelled = false;
    FDocument.FileName = LocalPath(path);
    SetCaption(DashCaption(path));
    FRecentFiles->AddToRecent(path);
    return true;
}

} // namespace tess
