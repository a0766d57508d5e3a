#pragma once

#include "platform/event_queue.h"
#include "platform/network/interface_change_watcher.h"
#include "platform/network/network_info.h"
#include "platform/unique_fd.h"

#include <atomic>
#include <memory>

namespace tessera {

// The interface list from getifaddrs; change events from the kernel's route
// notifications, watched on a background thread and handed to the game thread
// through the queue. The queue must outlive this object.
class LinuxNetworkInfo final : public NetworkInfo {
public:
    explicit LinuxNetworkInfo(EventQueue& queue);
    // Watches any descriptor that turns readable on a change instead of the
    // route socket.
    LinuxNetworkInfo(EventQueue& queue, UniqueFd changeSource);

    std::optional<InterfaceList> interfaces() const override;

private:
    struct ChangeState {
        std::atomic<bool> posted{false};
    };

    void postChange();

    EventQueue& queue_;
    // Shared with posted events so that one delivered after this object is
    // gone finds it expired instead of touching freed memory.
    std::shared_ptr<ChangeState> changeState_ = std::make_shared<ChangeState>();
    InterfaceChangeWatcher watcher_;  // last: its thread stops before the rest goes
};

}  // namespace tessera
