#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace tessera::testing_support {

// A child process that runs `body` with the writing end of a pipe and then
// ends; it dies with the test run even if the run itself is killed.
struct PipedChild {
    pid_t pid = -1;
    int fromChild = -1;  // the reading end, the parent's to close
};

inline PipedChild startPipedChild(const std::function<int(int toParent)>& body) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(3);
        close(ends[0]);
        _exit(body(ends[1]));
    }
    close(ends[1]);
    return {child, ends[0]};
}

}  // namespace tessera::testing_support
