#pragma once

#include "closeup_art_checks.h"
#include "rooms/closeup/dial_lock.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tessera::testing {

// For each dial of a lock, the fewest taps from a fresh opening that bring it
// onto its target, stepping as the lock steps it through the frames its art
// has; -1 where the target is never reached.
inline std::vector<int> fewestDialTaps(const CloseupEntry& entry) {
    const Symbol& art = symbolOf(entry);
    const DialLockParams* params = entry.paramsOf<DialLock>();
    if (!params) return {};
    const DialRow& dials = params->dials;
    std::vector<int> taps;
    for (std::size_t k = 0; k < dials.targets.size(); ++k) {
        const std::string name = "d" + std::to_string(k + 1);
        const auto dial = std::ranges::find(art.children, name, &ChildPlacement::name);
        const int frames = dial == art.children.end() ? 0 : symbolOf(dial->symbol).frameCount;
        int position = firstDialPosition(dials);
        int count = 0;
        while (position != dials.targets[k] && count <= 100) {
            position = nextDialPosition(dials, position, frames);
            ++count;
        }
        taps.push_back(count <= 100 ? count : -1);
    }
    return taps;
}

}  // namespace tessera::testing
