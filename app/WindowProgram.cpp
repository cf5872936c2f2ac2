#include "app/WindowProgram.h"

#include "app/CliSupport.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace tess::cli {

std::string ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string s(path, static_cast<std::size_t>(n));
    const std::size_t slash = s.find_last_of('/');
    return slash == std::string::npos ? "." : s.substr(0, slash);
}

std::vector<std::string> WindowProgramCandidates(const std::string &executableFolder) {
    return {executableFolder + "/" TESS_WINDOW_PROGRAM,
            executableFolder + "/" TESS_WINDOW_PROGRAM_FROM_BINDIR "/" TESS_WINDOW_PROGRAM};
}

std::string FindWindowProgram(const std::string &executableFolder) {
    for (const std::string &path : WindowProgramCandidates(executableFolder)) {
        struct stat status {};
        if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

int RunWindowProgram(char **argv, std::ostream &err) {
    const std::string folder = ExecutableFolder();
    const std::string program = FindWindowProgram(folder);
    if (program.empty()) {
        std::string places;
        for (const std::string &path : WindowProgramCandidates(folder))
            places += (places.empty() ? "" : " or ") + path;
        err << "tessarovinda: the window's program is not installed: no " << QuoteControls(places)
            << "; reinstall tessarovinda (the commands of tessarovinda --help that draw nothing work "
               "without it)\n";
        return 1;
    }
    err.flush();
    execv(program.c_str(), argv);
    const int error = errno;
    err << "tessarovinda: the window's program " << QuoteControls(program)
        << " could not be started: " << std::strerror(error) << '\n';
    return 1;
}

} // namespace tess::cli
