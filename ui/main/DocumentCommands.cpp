// The main window's document commands: New, Open, Open Recent, Save and
// Save As, with the unsaved-changes prompt and the version messages.
#include "ui/main/MainWindow.h"

#include "grid/widgets/TravGrid.h"
#include "ui/dialogs/MRUMenuManager.h"
#include "ui/main/MainWindowTexts.h"
#include "ui/main/StatusPanels.h"

#include <QFileInfo>
#include <QTabWidget>

namespace tess {

using namespace mainwindow;

namespace {

const QString OpenDialogTitle = QStringLiteral("Open Tessarovinda file...");
const QString OpenDialogFilter = QStringLiteral("Tessarovinda  (*.trv *.TRV);;All files (*)");
const QString SaveAsDialogTitle = QStringLiteral("Save as Tessarovinda.");
const QString SaveAsDialogFilter = QStringLiteral("Tessarovinda (*.trv *.TRV)");
const QString TrvSuffix = QStringLiteral("trv");

// The status messages of the file commands.
QString OpenedMessage(const QString &fileName) {
    return QStringLiteral("เปิดไฟล์ :  ") + fileName + QStringLiteral("  สำเร็จเรียบร้อย");
}

QString SavedAsMessage(const QString &path) {
    return QStringLiteral("จัดเก็บไฟล์  : ") + path + QStringLiteral(" เรียบร้อยแล้ว");
}

QString CurrentFormatMessage(double dataVersion) {
    return QStringLiteral("ไฟล์วงรอบจัดเก็บด้วย Tessarovinda ฟอร์แม็ตของไฟล์รุ่น ") +
           QString::asprintf("%4.2f", dataVersion) + QStringLiteral("  เป็นรุ่นปัจจุบันล่าสุดแล้ว");
}

QString OlderFileMessage(const QString &fileVersion) {
    return QStringLiteral("ไฟล์วงรอบจัดเก็บด้วย Tessarovinda รุ่น ") + fileVersion +
           QStringLiteral(" การจัดเก็บครั้งต่อไปจะถูกปรับเป็นรุ่นปัจจุบัน");
}

} // namespace

bool TfrmMain::SaveChangesFirst() {
    EndCellEditing();
    if (!FDocument.Modified)
        return true;
    switch (Prompts().AskYesNoCancel(
        this, InformationTitle, QStringLiteral("The data has been changed. Do you want to save it first?"))) {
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
        Prompts().ShowMessage(this, QStringLiteral("The traverse file was not saved.\r") +
                                        QString::fromStdString(error.Message()));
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
    QString path = Prompts().OpenFileName(this, {OpenDialogTitle, OpenDialogFilter, TrvSuffix, false});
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
    std::vector<std::string> rows;
    TFileError error;
    if (!FDocument.Open(LocalPath(Path), rows, error)) {
        if (error.Kind == TFileErrorKind::Format)
            Prompts().ShowMessage(this, Path + QStringLiteral(" is not format of Tessarovinda."));
        else
            Prompts().ShowMessage(this, QString::fromStdString(error.Message()));
        return false;
    }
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

void TfrmMain::OpenFile(const QString &Path) {
    const QString path = QFileInfo(Path).absoluteFilePath();
    if (ProcessOpenTravFile(path))
        SetCaption(SpaceCaption(path));
}

void TfrmMain::MnuOpenRecent(TMRUMenuManager *, const QString &FileName) {
    if (!QFileInfo(FileName).isFile())
        return;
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
            QStringLiteral("Data file version is ") +
            QString::asprintf("%4.2f", TTraverseDocument::DataVersion) + CR + QStringLiteral("But the \"") +
            fileName + QStringLiteral("\" was saved from version ") + HeaderVersion(FDocument.FileAppHeader) +
            QStringLiteral(".") + CR + QStringLiteral("Do you want to save to a new version?");
        if (!Prompts().ConfirmYesCancel(this, QStringLiteral("Data file need to save to a new version."),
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
    QString path = Prompts().SaveFileName(this, {SaveAsDialogTitle, SaveAsDialogFilter, TrvSuffix, true});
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
