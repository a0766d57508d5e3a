/*
 * Turns kernel notices about links and addresses into plain "something changed" calls. A
 * background thread sleeps in poll() on two descriptors, the source and an eventfd that the
 * destructor writes to. The messages are read only to empty the source; their contents are never
 * examined.
 */
#include "platform/network/interface_change_watcher.h"

#include "platform/log.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

namespace tessera {
namespace {

std::string systemError(int error) { return std::error_code(error, std::generic_category()).message(); }

void logWatchStopped(int error) { logLine("network change watch stopped: " + systemError(error)); }

}  // namespace

UniqueFd openInterfaceNotifications() {
    UniqueFd socket(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!socket.valid()) {
        logLine("no network change events: cannot open a route socket: " + systemError(errno));
        return {};
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    // Joining these groups at bind time is what makes the kernel send link, IPv4 address and IPv6
    // address changes to this socket.
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        logLine("no network change events: cannot join the link and address groups: " + systemError(errno));
        return {};
    }
    return socket;
}

InterfaceChangeWatcher::InterfaceChangeWatcher(UniqueFd source, ChangeCallback onChange)
    : source_(std::move(source)), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), onChange_(std::move(onChange)) {
    // Without a valid source or wake-up descriptor no thread starts, so onChange is never called
    // and the destructor has nothing to join.
    if (!source_.valid()) return;
    if (!wake_.valid()) {
        logLine("no network change events: cannot create a wake-up descriptor: " + systemError(errno));
        return;
    }
    thread_ = std::thread([this] { run(); });
}

InterfaceChangeWatcher::~InterfaceChangeWatcher() {
    if (!thread_.joinable()) return;
    const std::uint64_t one = 1;
    // An eventfd write fails only when its counter would overflow; one write cannot.
    [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
    thread_.join();
}

void InterfaceChangeWatcher::run() const {
    std::array<pollfd, 2> watched{{{source_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}}};
    for (;;) {
        // No timeout: the thread uses no time until a descriptor has something to report.
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            logWatchStopped(errno);
            return;
        }
        // The wake-up is looked at first, so a stop request wins over changes that are waiting at
        // the same moment.
        if (watched[1].revents != 0) return;
        // poll() would return again at once if messages were left behind. Draining before the call
        // also means three queued messages lead to one onChange.
        if (!drainSource()) return;
        onChange_();
    }
}

// Reads every pending message; false when the source has closed or failed.
bool InterfaceChangeWatcher::drainSource() const {
    std::array<char, 8192> buffer{};
    for (;;) {
        // MSG_DONTWAIT keeps the last read from blocking when the source is empty; that would
        // leave the thread deaf to the wake-up descriptor.
        const auto received = ::recv(source_.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received > 0) continue;
        if (received == 0) {
            logLine("network change watch stopped: the source closed");
            return false;
        }
        switch (errno) {
            case EAGAIN:
#if EWOULDBLOCK != EAGAIN
            case EWOULDBLOCK:
#endif
                return true;
            case EINTR:
            case ENOBUFS:  // messages were dropped, which still means something changed
                continue;
            default: logWatchStopped(errno); return false;
        }
    }
}

}  // namespace tessera
