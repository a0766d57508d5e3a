#pragma once

#include "closeup_art_checks.h"
#include "idle_play_context.h"
#include "platform/clip_registry.h"
#include "rooms/room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace tessera::testing {

// Every row binds, against the record and the catalogue, to a symbol of the art.
inline void expectRowsBind(const Room& room) {
    ClipRegistry registry;
    IdlePlayContext play;
    EXPECT_EQ(registerCloseups(registry, play, room.closeups), std::vector<std::string>{});
    EXPECT_EQ(registry.missingFrom(shippedLibrary()), std::vector<std::string>{});
}

// Every picture a hotspot shows, on either frame, has its row, and so does every
// child of a close-up that has a tap target of its own (a screw). Nothing else
// has one.
inline void expectEveryHotspotHasItsRows(const Room& room, const std::set<std::string>& plain = {}) {
    const Library& library = shippedLibrary();
    const auto rows = [&](std::string_view symbol) {
        return std::ranges::count(room.closeups, symbol, &CloseupEntry::symbol);
    };
    std::set<std::string> shown;
    const Symbol& view = symbolOf(room.hotspots.viewSymbol);
    for (int n = 1; n <= room.hotspots.hotspotCount(); ++n) {
        const std::string name = "m" + std::to_string(n);
        const auto spot = std::ranges::find(view.children, name, &ChildPlacement::name);
        ASSERT_NE(spot, view.children.end()) << name;
        for (const ChildPlacement& picture : library.find(spot->symbol)->children) {
            shown.insert(picture.symbol);
            for (const ChildPlacement& part : library.find(picture.symbol)->children) {
                if (placedOn(symbolOf(part.symbol), "w1", 1)) shown.insert(part.symbol);
            }
        }
    }
    for (const std::string& symbol : shown) {
        EXPECT_EQ(rows(symbol), plain.contains(symbol) ? 0 : 1) << symbol;
    }
    for (const CloseupEntry& entry : room.closeups)
        EXPECT_TRUE(shown.contains(std::string(entry.symbol()))) << entry.symbol();
}

// The room's first row of that kind.
template <class Kind>
const CloseupEntry& entryOf(const Room& room) {
    const auto found =
        std::ranges::find_if(room.closeups, [](const CloseupEntry& e) { return e.paramsOf<Kind>() != nullptr; });
    if (found == room.closeups.end()) throw std::runtime_error("no row of kind " + std::string(Kind::kindName));
    return *found;
}

}  // namespace tessera::testing
