#include "ui/main/TessApplication.h"

#include <QCursor>
#include <QMessageBox>

#include <clocale>
#include <exception>

namespace tess {

TTessarovindaApplication::TTessarovindaApplication(int &argc, char **argv) : QApplication(argc, argv) {
    // QApplication takes the user's locale for the C library too; the file
    // writers print numbers through it, and a decimal comma would corrupt
    // workbooks and drawings.
    std::setlocale(LC_NUMERIC, "C");
}

bool TTessarovindaApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("An unknown error occurred."));
    }
    return true;
}

void TTessarovindaApplication::SetErrorReporter(TErrorReporter reporter) {
    FErrorReporter = std::move(reporter);
}

void TTessarovindaApplication::RestoreAllCursors() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TTessarovindaApplication::ReportError(const QString &message) {
    RestoreAllCursors();
    if (FErrorReporter) {
        FErrorReporter(message);
        return;
    }
    // A failure while showing the message must not bring the program down.
    try {
        QMessageBox::critical(activeWindow(), applicationName(), message);
    } catch (...) {
        qWarning("%s", qUtf8Printable(message));
    }
}

TBusyCursor::TBusyCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
    Restore();
}

void TBusyCursor::Restore() {
    if (!FActive)
        return;
    FActive = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace tess
