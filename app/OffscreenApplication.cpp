#include "app/OffscreenApplication.h"

#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <mutex>

namespace tess::cli {

namespace {

QtMessageHandler PreviousHandler = nullptr;

// Qt warns on every start without XDG_RUNTIME_DIR (cron, su), although the
// commands never use that folder; a command that succeeds prints nothing on
// standard error, so that one note is dropped and every other is kept.
// The same for a runtime folder that is someone else's or too open (su
// without a login keeps the user's XDG_RUNTIME_DIR).
bool IsRuntimeFolderNote(QtMsgType type, const QString &message) {
    return type == QtWarningMsg &&
           (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
            message.startsWith(QLatin1String("QStandardPaths: runtime directory")) ||
            message.startsWith(QLatin1String("QStandardPaths: wrong permissions on")) ||
            message.startsWith(QLatin1String("QStandardPaths: wrong ownership on")));
}

void DropRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (IsRuntimeFolderNote(type, message))
        return;
    if (PreviousHandler != nullptr)
        PreviousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

std::mutex CollectedMutex;
std::vector<std::string> Collected;
std::vector<QtMessageHandler> CollectorsBefore;

void InstallRuntimeFolderFilter() {
    static const bool filtered = [] {
        PreviousHandler = qInstallMessageHandler(DropRuntimeFolderNote);
        return true;
    }();
    (void)filtered;
}

void Collect(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (IsRuntimeFolderNote(type, message))
        return;
    const std::lock_guard lock(CollectedMutex);
    Collected.push_back(qFormatLogMessage(type, context, message).toStdString());
}

} // namespace

TQtMessageCollector::TQtMessageCollector() {
    // Beneath the collector, so that the handler it restores filters too.
    InstallRuntimeFolderFilter();
    const std::lock_guard lock(CollectedMutex);
    if (CollectorsBefore.empty())
        Collected.clear();
    CollectorsBefore.push_back(qInstallMessageHandler(Collect));
}

TQtMessageCollector::~TQtMessageCollector() {
    const std::lock_guard lock(CollectedMutex);
    qInstallMessageHandler(CollectorsBefore.back());
    CollectorsBefore.pop_back();
}

std::vector<std::string> TQtMessageCollector::Messages() const {
    const std::lock_guard lock(CollectedMutex);
    return Collected;
}

std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    static int argc = 1;
    static char name[] = "tessarovinda";
    static char *argv[] = {name, nullptr};
    InstallRuntimeFolderFilter();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // Numbers in the files written stay with a decimal point whatever the
    // user's locale.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

} // namespace tess::cli
