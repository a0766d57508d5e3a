#pragma once

#include "state/flag.h"

#include <string_view>
#include <vector>

namespace tessera {

// A hotspot retires once every one of its flags is set; a retired hotspot no
// longer opens its close-up.
struct RetiringCondition {
    std::vector<Flag> allOf;

    bool holds(const MyVarFields& state) const;
};

// A pickup lying on the room view itself.
struct RoomPickup {
    std::string_view child;  // its instance name on the room view
    int item;
    Flag taken;
};

// What the room views of the six rooms differ in: one room's hotspot table.
struct RoomRow {
    int room;                     // 1..6 in walking order
    std::string_view viewSymbol;  // the room view's library symbol
    bool leftArrow;               // arrows shown on entry and after a close-up
    bool rightArrow;
    std::vector<RetiringCondition> hotspots;  // hotspot N at index N - 1
    std::vector<RoomPickup> pickups;

    int hotspotCount() const { return static_cast<int>(hotspots.size()); }
    // Hotspot N's condition; n from 1 to hotspotCount().
    const RetiringCondition& retiring(int n) const { return hotspots.at(static_cast<std::size_t>(n - 1)); }
};

// Shorthand for a hotspot table: when({&F::a, &F::b}) retires once a and b are set.
inline RetiringCondition when(std::initializer_list<Flag> flags) { return RetiringCondition{flags}; }

}  // namespace tessera
