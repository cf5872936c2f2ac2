#include "plot/PlotPrompts.h"

#include "widgets/RememberedPlaces.h"
#include "widgets/ThinkingBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QThread>

#include <algorithm>

namespace tess::plot {

void TQtPlotPrompts::ErrorBox(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

bool TQtPlotPrompts::WarningOkCancel(QWidget *parent, const QString &title, const QString &text) {
    return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void TQtPlotPrompts::ShowMessage(QWidget *parent, const QString &text) {
    QMessageBox::information(parent, QApplication::applicationName(), text, QMessageBox::Ok);
}

QString TQtPlotPrompts::SaveDxfFileName(QWidget *parent, const QString &startFolder) {
    QFileDialog dialog(parent);
    dialog.setDirectory(startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromLatin1(kDxfFilter));
    dialog.setDefaultSuffix(QStringLiteral("dxf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    RememberFileDialogFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

QString ReaderText(const std::string &text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

namespace {

// The bar counts in int; a file of several gigabytes is scaled down.
int BarValue(int64_t v, int64_t maximum) {
    if (maximum <= INT32_MAX)
        return static_cast<int>(v);
    return static_cast<int>(v / (maximum / INT32_MAX + 1));
}

} // namespace

void TQtReaderUi::SetProgress(int64_t position, int64_t maximum) {
    FMaximum = maximum;
    QProgressBar *bar = Thinking_box()->bar;
    bar->setMaximum(BarValue(maximum, maximum));
    bar->setValue(BarValue(std::clamp<int64_t>(position, 0, maximum), maximum));
}

void TQtReaderUi::StepProgress() {
    QProgressBar *bar = Thinking_box()->bar;
    bar->setValue(std::min(bar->value() + 1, bar->maximum()));
}

void TQtReaderUi::Thinking(const std::string &text) {
    tess::Thinking(FForm, ReaderText(text));
}

void TQtReaderUi::Thinking_bar(const std::string &text) {
    tess::Thinking_bar(FForm, ReaderText(text));
}

void TQtReaderUi::Stopped_thinking() {
    tess::Stopped_thinking();
}

void TQtReaderUi::Pause(int milliseconds) {
    // Keeps the busy text on screen while the window system repaints it.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(20);
    }
}

void TQtReaderUi::ErrorBox(const std::string &title, const std::string &text) {
    FPrompts.ErrorBox(FForm, ReaderText(title), ReaderText(text));
}

bool TQtReaderUi::WarningOkCancel(const std::string &title, const std::string &text) {
    return FPrompts.WarningOkCancel(FForm, ReaderText(title), ReaderText(text));
}

void TQtReaderUi::Message(const std::string &text) {
    FPrompts.ShowMessage(FForm, ReaderText(text));
}

} // namespace tess::plot
