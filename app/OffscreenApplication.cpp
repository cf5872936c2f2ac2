#include "app/OffscreenApplication.h"

#include <QtGlobal>

#include <clocale>
#include <cstdio>

namespace tess::cli {

namespace {

QtMessageHandler PreviousHandler = nullptr;

// Qt warns on every start without XDG_RUNTIME_DIR (cron, su), although the
// commands never use that folder; a command that succeeds prints nothing on
// standard error, so that one note is dropped and every other is kept.
void DropRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (PreviousHandler != nullptr)
        PreviousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    static int argc = 1;
    static char name[] = "tessarovinda";
    static char *argv[] = {name, nullptr};
    static const bool filtered = [] {
        PreviousHandler = qInstallMessageHandler(DropRuntimeFolderNote);
        return true;
    }();
    (void)filtered;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // Numbers in the files written stay with a decimal point whatever the
    // user's locale.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}

} // namespace tess::cli
