#pragma once

#include "platform/links/link_opener.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace tessera {

// Starts the desktop's URL opener as a child process with the URL as its one
// argument, never through a shell. Children that have finished are reaped at
// the next open and in the destructor; the game never waits for one.
class XdgOpenLinks final : public LinkOpener {
public:
    // A program name without a slash is looked up on PATH.
    explicit XdgOpenLinks(std::string program = "xdg-open");
    ~XdgOpenLinks() override;
    XdgOpenLinks(const XdgOpenLinks&) = delete;
    XdgOpenLinks& operator=(const XdgOpenLinks&) = delete;

    // Refuses (and logs) URLs other than http, https and file; logs a program
    // that cannot be started and carries on.
    void open(const std::string& url) override;

private:
    void start(const std::string& url);
    void reapFinished();
    void reportExit(int status) const;

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace tessera
