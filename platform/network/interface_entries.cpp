/*
 * Folds the system's list, which repeats an interface for its addresses, into one item per name. A
 * linear search of the result keeps the order of first appearance.
 */
#include "platform/network/interface_entries.h"

#include <net/if.h>

#include <algorithm>

namespace tessera {
namespace {

bool isLoopback(const RawInterfaceEntry& entry) { return (entry.flags & IFF_LOOPBACK) != 0; }

bool isActive(const RawInterfaceEntry& entry) {
    constexpr unsigned upAndRunning = IFF_UP | IFF_RUNNING;
    // Both bits must be set; an interface that is up but not running counts as inactive.
    return (entry.flags & upAndRunning) == upAndRunning;
}

}  // namespace

InterfaceList interfacesFromEntries(std::span<const RawInterfaceEntry> entries) {
    InterfaceList interfaces;
    for (const auto& entry : entries) {
        if (isLoopback(entry)) continue;
        const auto known = std::ranges::find(interfaces, entry.name, &NetworkInterface::name);
        if (known == interfaces.end()) {
            interfaces.push_back({entry.name, isActive(entry)});
        } else {
            // One active entry is enough, and a later inactive one does not undo it.
            known->active = known->active || isActive(entry);
        }
    }
    return interfaces;
}

}  // namespace tessera
