// tessarovinda: the commands that draw nothing run here, without any Qt
// library loaded; the window and the commands that draw with Qt run in the
// window's program (app/WindowProgram.h).
#include "app/Cli.h"
#include "app/CommandTable.h"
#include "app/WindowProgram.h"

#include <iostream>

int main(int argc, char **argv) {
    if (argc > 1) {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (const tess::cli::TCommand *command = tess::FindCommandLineCommand(argv[1]);
            command != nullptr && command->place == tess::cli::TCommandPlace::Headless &&
            (command->drawsWith == nullptr || !command->drawsWith(args))) {
            std::ios::sync_with_stdio(false);
            return tess::RunCommandLine(args, std::cout, std::cerr);
        }
    }
    return tess::cli::RunWindowProgram(argv, std::cerr);
}
