/*
 * Checks rows of close-up tables and binds their symbols to makers. The checks run while a
 * CloseupEntry is built; registerCloseups only reads the lines they left, so a bad row costs its
 * own symbol and no other.
 */
#include "rooms/closeup/closeup_entry.h"

#include "platform/clip_registry.h"

#include <algorithm>

namespace tessera {

void checkItem(const CloseupRow& row, int item, std::vector<std::string>& problems) {
    if (!isItemNumber(item)) problems.push_back(std::string(row.symbol) + ": names no item of the catalogue");
}

void checkCommonRow(const CloseupRow& row, std::vector<std::string>& problems) {
    for (const PickupRow& pickup : row.pickups) checkItem(row, pickup.item, problems);
    // Adds one line however many pickups lack a flag, while each unknown item gets its own.
    if (std::ranges::any_of(row.pickups, [](const PickupRow& p) { return p.taken == nullptr; })) {
        problems.push_back(std::string(row.symbol) + ": a pickup needs its taken flag");
    }
}

std::vector<std::string> registerCloseups(ClipRegistry& registry, PlayContext& play,
                                          std::span<const CloseupEntry> entries) {
    std::vector<std::string> problems;
    for (const CloseupEntry& entry : entries) {
        if (!entry.problems().empty()) {
            problems.insert(problems.end(), entry.problems().begin(), entry.problems().end());
            continue;
        }
        // The maker holds its own copy of the entry, but play by reference, so play must outlive
        // it.
        registry.bind(std::string(entry.symbol()),
                      [entry, &play](const ClipInit& init) { return entry.make(init, play); });
    }
    return problems;
}

}  // namespace tessera
