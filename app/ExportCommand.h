// The "export" command: computes a traverse as "compute" does and writes the
// workbook the window saves after that computation, in a spreadsheet format.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tess {

// Runs "export IN OUT [--format F] [UTM and datum options]" (args[0] is
// "export"). Returns the exit status: 0 written, 1 bad input or a failed
// write (one line on err), 2 bad usage (the message and the usage on err).
int RunExportCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// The usage lines of the command.
std::string ExportUsageText();

} // namespace tess
