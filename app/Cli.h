// The command line of the tessarovinda executable: headless commands that
// never need a display.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace tess {

namespace cli {
struct TCommand;
}

// Runs the command given by args (without the program name); returns the exit
// status: 0 done, 1 bad input, 2 bad usage.
int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Whether arg (the first argument) names a command of the command line, which
// runs without a window.
bool IsCommandLineCommand(const std::string &arg);

// The usage text printed for bad usage: the synopsis of every command.
std::string UsageText();

// What --help prints: the usage text and every option with its line of help.
std::string HelpText();

// The command arg (the first argument) names, or null.
const cli::TCommand *FindCommandLineCommand(const std::string &arg);

// Every command of the command line, in the order of the usage text.
std::span<const cli::TCommand *const> CommandLineCommands();

} // namespace tess
