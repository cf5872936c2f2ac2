// tessarovinda-gui, the window's program: the main window, and every
// command of the command line (the tessarovinda executable hands it those
// that draw with Qt).
#include "app/Cli.h"
#include "ui/main/StartUp.h"

#include <QtGlobal>

#include <iostream>

namespace {

// Without a display the window system would abort the program; say so
// instead.
bool DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && tess::IsCommandLineCommand(argv[1])) {
        std::ios::sync_with_stdio(false);
        const std::vector<std::string> args(argv + 1, argv + argc);
        return tess::RunCommandLine(args, std::cout, std::cerr);
    }
    if (!DisplayAvailable()) {
        std::cerr << "tessarovinda: no display to open the window on (DISPLAY is not set); "
                     "the commands of tessarovinda --help work without one\n";
        return 1;
    }
    return tess::RunMainWindow(argc, argv);
}
