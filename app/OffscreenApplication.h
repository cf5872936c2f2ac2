// The commands that draw (report, plot --png) need fonts, and so a GUI
// application; the command line starts without one.
#pragma once

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

namespace tess::cli {

// Qt's messages while it lives, kept instead of printed: a command that
// succeeds prints nothing of Qt's (a settings value Qt could not read is the
// command's own warning, in its own words), one that fails prints them after
// its error. Nests: the handler before it is restored on destruction.
class TQtMessageCollector {
public:
    TQtMessageCollector();
    ~TQtMessageCollector();
    TQtMessageCollector(const TQtMessageCollector &) = delete;
    TQtMessageCollector &operator=(const TQtMessageCollector &) = delete;

    // The messages so far, one line each as Qt formats them.
    std::vector<std::string> Messages() const;
};

// A GUI application on the offscreen platform (no display needed) when none
// exists yet, owned by the caller; null when one is running already.
std::unique_ptr<QGuiApplication> EnsureGuiApplication();

} // namespace tess::cli
