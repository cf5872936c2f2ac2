#include "ui/main/UserPrompts.h"

#include "plot/PlotTraverse.h"

#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/AdjustmentDialog.h"
#include "ui/dialogs/ProjInfoDialog.h"
#include "ui/dialogs/UTMDialog.h"
#include "ui/windows/CalcMemoBox.h"
#include "ui/windows/SummaryForm.h"
#include "widgets/RememberedPlaces.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace tess {

namespace {

// Messages are composed with carriage returns as line breaks; a label only
// breaks lines at line feeds.
QString DisplayText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::StandardButton Ask(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                const QString &text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton escape) {
    QMessageBox box(icon, title, DisplayText(text), buttons, parent);
    box.setEscapeButton(escape);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

QString RunFileDialog(QWidget *parent, const TFileDialogOptions &options, QFileDialog::AcceptMode mode,
                      int *filterIndex = nullptr) {
    QFileDialog dialog(parent, options.Title, options.Folder, options.Filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    FollowFilterSuffix(dialog, options.DefaultSuffix);
    if (!options.ConfirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (filterIndex)
        *filterIndex = static_cast<int>(
                           options.Filter.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter())) +
                       1;
    RememberFileDialogFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString FilterSuffix(const QString &nameFilter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*]+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void FollowFilterSuffix(QFileDialog &dialog, const QString &fallback) {
    const auto follow = [&dialog, fallback](const QString &filter) {
        const QString suffix = FilterSuffix(filter);
        dialog.setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
    };
    follow(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
}

bool TQtUserPrompts::ConfirmOKCancel(QWidget *parent, const QString &title, const QString &text) {
    return Ask(parent, QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Cancel) == QMessageBox::Ok;
}

bool TQtUserPrompts::ConfirmOKCancel(QWidget *parent, const QString &title, const QString &text,
                                     bool &doNotAskAgain) {
    QMessageBox box(QMessageBox::Information, title, DisplayText(text), QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setEscapeButton(QMessageBox::Cancel);
    auto *check = new QCheckBox(QCoreApplication::translate("tess::TUserPrompts", "&Do not ask again"), &box);
    box.setCheckBox(check);
    const bool ok = box.exec() == QMessageBox::Ok;
    doNotAskAgain = check->isChecked();
    return ok;
}

bool TQtUserPrompts::ConfirmYesCancel(QWidget *parent, const QString &title, const QString &text) {
    return Ask(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::Cancel,
               QMessageBox::Cancel) == QMessageBox::Yes;
}

TPromptAnswer TQtUserPrompts::AskYesNoCancel(QWidget *parent, const QString &title, const QString &text) {
    switch (Ask(parent, QMessageBox::Information, title, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return TPromptAnswer::Yes;
    case QMessageBox::No:
        return TPromptAnswer::No;
    default:
        return TPromptAnswer::Cancel;
    }
}

void TQtUserPrompts::ShowMessage(QWidget *parent, const QString &text) {
    Ask(parent, QMessageBox::NoIcon, QStringLiteral("Tessarovinda"), text, QMessageBox::Ok, QMessageBox::Ok);
}

QString TQtUserPrompts::OpenFileName(QWidget *parent, const TFileDialogOptions &options) {
    return RunFileDialog(parent, options, QFileDialog::AcceptOpen);
}

QStringList TQtUserPrompts::OpenFileNames(QWidget *parent, const TFileDialogOptions &options) {
    QFileDialog dialog(parent, options.Title, options.Folder, options.Filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    RememberFileDialogFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles();
}

QString TQtUserPrompts::SaveFileName(QWidget *parent, const TFileDialogOptions &options) {
    return RunFileDialog(parent, options, QFileDialog::AcceptSave);
}

QString TQtUserPrompts::SaveFileName(QWidget *parent, const TFileDialogOptions &options, int &filterIndex) {
    return RunFileDialog(parent, options, QFileDialog::AcceptSave, &filterIndex);
}

void TQtUserPrompts::ShowLog(TCalcMemoBox &box, const std::vector<std::string> &lines) {
    box.Execute(lines);
}

void TQtUserPrompts::ShowSummary(TfrmSummary &form, const TTessarovindaInfoHeaderPackedEx &info,
                                 const TSummaryResult &summary) {
    form.Execute(info, summary);
}

void TQtUserPrompts::ShowProjectInfo(TfrmProjInfo &form, TTessarovindaInfoHeaderPackedEx &header,
                                     bool &modified) {
    form.Execute(header, modified);
}

bool TQtUserPrompts::ShowUTMSettings(TfrmUTM &form, TDatumInfo &datum, TUTMProjectionPacked &utm) {
    return form.Execute(datum, utm);
}

bool TQtUserPrompts::ShowAdjustmentSettings(TfrmAdjustment &form, TAdjustmentSettings &settings,
                                            TClosureStandard &standard) {
    return form.Execute(settings, standard);
}

void TQtUserPrompts::ShowPlot(QWidget *parent, const TComputationSnapshot &result) {
    plot::ShowTraversePlot(parent, result);
}

void TQtUserPrompts::ShowAbout(TfrmAboutBox &box) {
    box.exec();
}

} // namespace tess
