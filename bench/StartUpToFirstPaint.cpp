// The windowed program's start-up to the first paint of its main window,
// as a process of its own: tess::RunMainWindow exactly as the program calls
// it, ended once the window was painted. Timed from outside, beside
// bench_bare_window, offscreen and with a HOME of its own (the settings are
// written back when the window closes):
//   HOME=$(mktemp -d) QT_QPA_PLATFORM=offscreen build/bench/bench_startup
#include "bench/FirstPaintQuit.h"
#include "ui/main/StartUp.h"

#include <QCoreApplication>

static void InstallFirstPaintQuit() {
    tess::bench::QuitAfterFirstPaint();
}
Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintQuit)

int main(int argc, char **argv) {
    return tess::RunMainWindow(argc, argv);
}
