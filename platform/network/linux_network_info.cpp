/*
 * Reads the interface list on request and passes change notices from the watcher thread to the
 * game thread. The two threads meet in the event queue and in one atomic flag, which keeps at most
 * one notice waiting.
 */
#include "platform/network/linux_network_info.h"

#include "platform/log.h"
#include "platform/network/interface_entries.h"

#include <ifaddrs.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace tessera {
namespace {

std::optional<std::vector<RawInterfaceEntry>> systemInterfaceEntries() {
    ifaddrs* first = nullptr;
    if (::getifaddrs(&first) != 0) {
        logLine("no network information: " + std::error_code(errno, std::generic_category()).message());
        return std::nullopt;
    }
    std::vector<RawInterfaceEntry> entries;
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        // The name is copied into a string here, since freeifaddrs releases the original below.
        if (entry->ifa_name != nullptr) entries.push_back({entry->ifa_name, entry->ifa_flags});
    }
    ::freeifaddrs(first);
    return entries;
}

}  // namespace

LinuxNetworkInfo::LinuxNetworkInfo(EventQueue& queue) : LinuxNetworkInfo(queue, openInterfaceNotifications()) {}

LinuxNetworkInfo::LinuxNetworkInfo(EventQueue& queue, UniqueFd changeSource)
    : queue_(queue), watcher_(std::move(changeSource), [this] { postChange(); }) {}

std::optional<InterfaceList> LinuxNetworkInfo::interfaces() const {
    const auto entries = systemInterfaceEntries();
    if (!entries) return std::nullopt;
    return interfacesFromEntries(*entries);
}

// Runs on the watcher thread. Changes that arrive while one is waiting in the
// queue join it: the handlers read the list afresh anyway.
void LinuxNetworkInfo::postChange() {
    // exchange() sets the flag and reads its old value in one step; true means a notice is already
    // queued.
    if (changeState_->posted.exchange(true)) return;
    queue_.post([this, state = std::weak_ptr(changeState_)] {
        const auto alive = state.lock();
        if (!alive) return;
        // Cleared before the handlers run, so that a change arriving while they read the list
        // queues a fresh notice instead of being lost.
        alive->posted = false;
        announceChange();
    });
}

}  // namespace tessera
