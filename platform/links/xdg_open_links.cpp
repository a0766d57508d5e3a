/*
 * Hands accepted links to a child process and learns how each child ended only later. open() first
 * collects finished children, then filters the URL, then spawns. Since nothing waits for a child,
 * a link that fails in the opener program is reported on a later open() or in the destructor.
 */
#include "platform/links/xdg_open_links.h"

#include "platform/links/url_policy.h"
#include "platform/log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <system_error>

namespace tessera {

XdgOpenLinks::XdgOpenLinks(std::string program) : program_(std::move(program)) {}

XdgOpenLinks::~XdgOpenLinks() { reapFinished(); }

void XdgOpenLinks::open(const std::string& url) {
    reapFinished();
    if (!isOpenableUrl(url)) {
        logLine("refused to open a link that is not http, https or file: " + printableUrl(url));
        return;
    }
    start(url);
}

void XdgOpenLinks::start(const std::string& url) {
    // posix_spawnp takes pointers to mutable characters, so the arguments are copied; the array
    // must end in a null pointer.
    std::string programArgument = program_;
    std::string urlArgument = url;
    const std::array<char*, 3> arguments{programArgument.data(), urlArgument.data(), nullptr};
    pid_t child = 0;
    // The error comes back as the return value, not through errno.
    const int error = ::posix_spawnp(&child, program_.c_str(), nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        logLine("could not start " + program_ +
                " to open a link: " + std::error_code(error, std::generic_category()).message());
        reportFailure();
        return;
    }
    children_.push_back(child);
}

void XdgOpenLinks::reapFinished() {
    std::erase_if(children_, [this](pid_t child) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once for a running child, which then stays in the list
        // for the next pass.
        const pid_t reaped = ::waitpid(child, &status, WNOHANG);
        if (reaped == 0) return false;  // still running
        if (reaped == child) reportExit(status);
        return true;  // reaped now, or already gone
    });
}

void XdgOpenLinks::reportExit(int status) const {
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        logLine(program_ + " could not open a link (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
        reportFailure();
    } else if (WIFSIGNALED(status)) {
        logLine(program_ + " ended by signal " + std::to_string(WTERMSIG(status)) + " while opening a link");
    }
}

}  // namespace tessera
