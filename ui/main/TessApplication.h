// The application object with its application-wide error handler, and the
// busy cursor of long commands.
#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace tess {

// Any exception that escapes an event handler ends up in notify(): the busy
// cursor is taken down and the message is shown in a standard message box.
// The program goes on; the event counts as handled.
class TTessarovindaApplication : public QApplication {
    Q_OBJECT
public:
    TTessarovindaApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows an error message; by default a critical message box over the
    // active window. Tests replace it.
    using TErrorReporter = std::function<void(const QString &message)>;
    void SetErrorReporter(TErrorReporter reporter);

    // Restores every busy cursor set with QGuiApplication::setOverrideCursor.
    static void RestoreAllCursors();

private:
    void ReportError(const QString &message);

    TErrorReporter FErrorReporter;
};

// The hourglass for the life of the object (or until Restore), however the
// command ends.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;

    void Restore();

private:
    bool FActive = true;
};

} // namespace tess
