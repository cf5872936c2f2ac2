#include "ui/windows/ReductionReport.h"

#include "files/SafeSave.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tess {

TReductionReportWindow::TReductionReportWindow(QWidget *parent) : QDialog(parent) {
    setModal(false);
    resize(760, 560);
    FText = new QPlainTextEdit(this);
    FText->setReadOnly(true);
    FText->setLineWrapMode(QPlainTextEdit::NoWrap);
    FText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FSave = new QPushButton(this);
    FCopy = new QPushButton(this);
    FClose = new QPushButton(this);
    RetranslateUi();
    FClose->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FSave);
    buttons->addWidget(FCopy);
    buttons->addStretch(1);
    buttons->addWidget(FClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FText, 1);
    layout->addLayout(buttons);
    connect(FSave, &QPushButton::clicked, this, &TReductionReportWindow::SaveClick);
    connect(FCopy, &QPushButton::clicked, this, &TReductionReportWindow::CopyReport);
    connect(FClose, &QPushButton::clicked, this, &QDialog::close);
}

void TReductionReportWindow::SetReport(const std::string &text) {
    FReport = text;
    FText->setPlainText(QString::fromStdString(text));
}

QString TReductionReportWindow::Report() const {
    return QString::fromStdString(FReport);
}

bool TReductionReportWindow::SaveTo(const QString &path) {
    TFileError error;
    if (SafeSaveBytes(QFile::encodeName(path).toStdString(), std::string_view(FReport), error))
        return true;
    if (ShowMessage)
        ShowMessage(tr("The reduction report was not saved: ") + QString::fromStdString(error.Message()));
    return false;
}

void TReductionReportWindow::CopyReport() {
    QApplication::clipboard()->setText(Report());
}

void TReductionReportWindow::SaveClick() {
    if (!AskSavePath)
        return;
    const QString path = AskSavePath();
    if (!path.isEmpty())
        SaveTo(path);
}

void TReductionReportWindow::RetranslateUi() {
    setWindowTitle(tr("Reduction report"));
    FSave->setText(tr("&Save..."));
    FCopy->setText(tr("&Copy"));
    FClose->setText(tr("Close"));
}

void TReductionReportWindow::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

} // namespace tess
