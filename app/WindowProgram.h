// The window's program, tessarovinda-gui: the tessarovinda executable loads
// no Qt library and hands it the window and the commands that draw. It is
// found from this executable's own place only (never through PATH or the
// environment): beside it in the build tree, in the package's folder of
// private programs (../libexec/tessarovinda from the bin folder) where it is
// installed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tess::cli {

// The folder of the running executable (/proc/self/exe), "." when unknown.
std::string ExecutableFolder();

// Where the window's program is looked for from executableFolder, in order.
std::vector<std::string> WindowProgramCandidates(const std::string &executableFolder);

// The first candidate that is an executable file; empty when none is.
std::string FindWindowProgram(const std::string &executableFolder);

// Replaces this process by the window's program with the same arguments
// (argv[0] included). Returns only when it cannot, after saying why on err:
// then 1.
int RunWindowProgram(char **argv, std::ostream &err);

} // namespace tess::cli
