// Running a piece of a test in a child process: for limits (file sizes,
// address space) and faults that must not reach the test process itself.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace tess::test {

// Runs body in a child process and returns its exit status, or -signal when
// a signal ended it.
template <typename TBody> int InChild(TBody body) {
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace tess::test
