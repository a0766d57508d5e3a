#pragma once

#include "platform/unique_fd.h"

#include <functional>
#include <thread>

namespace tessera {

// Opens a route socket that turns readable on every change of a link or of an
// address. Logs and returns an invalid descriptor when the system refuses.
UniqueFd openInterfaceNotifications();

// Watches a descriptor that turns readable when the interfaces change, and
// calls onChange on its own thread once per burst of messages. The destructor
// wakes the thread and joins it, so onChange never runs after it returns.
class InterfaceChangeWatcher {
public:
    using ChangeCallback = std::function<void()>;

    InterfaceChangeWatcher(UniqueFd source, ChangeCallback onChange);
    ~InterfaceChangeWatcher();
    InterfaceChangeWatcher(const InterfaceChangeWatcher&) = delete;
    InterfaceChangeWatcher& operator=(const InterfaceChangeWatcher&) = delete;

private:
    void run() const;
    bool drainSource() const;

    UniqueFd source_;
    UniqueFd wake_;
    ChangeCallback onChange_;
    std::thread thread_;
};

}  // namespace tessera
