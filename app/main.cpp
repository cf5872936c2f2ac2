#include "Cli.h"
#include "StartUp.h"

#include <QtGlobal>

#include <cstring>
#include <iostream>

namespace {

// The commands that run without any window.
bool IsHeadlessCommand(const char *arg) {
    for (const char *command :
         {"compute", "info", "convert", "report", "plot", "dxf", "--version", "--help", "-h"}) {
        if (std::strcmp(arg, command) == 0)
            return true;
    }
    return false;
}

// Without a display the window system would abort the program; say so
// instead.
bool DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && IsHeadlessCommand(argv[1])) {
        std::ios::sync_with_stdio(false);
        const std::vector<std::string> args(argv + 1, argv + argc);
        return tess::RunCommandLine(args, std::cout, std::cerr);
    }
    if (!DisplayAvailable()) {
        std::cerr << "tessarovinda: no display to open the window on (DISPLAY is not set); "
                     "compute, info, convert and report work without one, see tessarovinda --help\n";
        return 1;
    }
    return tess::RunMainWindow(argc, argv);
}
