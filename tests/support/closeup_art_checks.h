#pragma once

#include "first_room_game.h"
#include "rooms/closeup/closeup_entry.h"
#include "rooms/room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

namespace tessera::testing {

inline const Symbol& symbolOf(std::string_view name) {
    const Symbol* symbol = shippedLibrary().find(name);
    if (!symbol) throw std::runtime_error("no symbol " + std::string(name));
    return *symbol;
}

inline const Symbol& symbolOf(const CloseupEntry& entry) { return symbolOf(entry.symbol()); }

inline bool placedOn(const Symbol& symbol, std::string_view child, int frame) {
    return std::ranges::any_of(symbol.children,
                               [&](const ChildPlacement& c) { return c.name == child && c.frames.contains(frame); });
}

inline int numberOr(const std::optional<FrameRef>& frame, int fallback) { return frame ? frame->number() : fallback; }

// The table and the art agree: the frames a row names exist, the solved frame
// is the last, and the children its kind looks for stand where it looks.
inline void expectArtHoldsRows(std::span<const CloseupEntry> entries) {
    for (const CloseupEntry& entry : entries) {
        SCOPED_TRACE(std::string(entry.symbol()) + " (" + std::string(entry.kind()) + ")");
        const CloseupRow& row = entry.row();
        const ArtNeeds& needs = entry.art();
        const Symbol& symbol = symbolOf(entry);
        if (needs.frameCount) {
            EXPECT_EQ(symbol.frameCount, *needs.frameCount);
        }
        const int solved = numberOr(row.frames.solved, symbol.frameCount);
        // Only the frame a pickup moves the clip on to may follow the solved frame.
        int last = solved;
        for (const PickupRow& pickup : row.pickups) last = std::max(last, pickup.after);
        if (row.frames.unlock) {
            EXPECT_EQ(last, symbol.frameCount);
            EXPECT_EQ(row.frames.unlock->number(), solved - 1);
        }
        for (const PickupRow& pickup : row.pickups) {
            EXPECT_TRUE(placedOn(symbol, pickup.child, needs.pickupFrame.value_or(solved))) << pickup.child;
        }
        for (const ChildOnFrame& placed : needs.placed) {
            EXPECT_TRUE(placedOn(symbol, placed.child, placed.frame)) << placed.child << " on " << placed.frame;
        }
        for (const ChildOnFrame& absent : needs.absent) {
            EXPECT_FALSE(placedOn(symbol, absent.child, absent.frame)) << absent.child << " on " << absent.frame;
        }
    }
}

// Some look moves over the frames from `first` to `last`.
inline bool movesBetween(const Symbol& symbol, int first, int last) {
    return std::ranges::any_of(symbol.looks, [&](const Look& look) {
        return look.motion && look.frames.first <= first && look.frames.last >= last;
    });
}

// Solve animations move, from their first frame to the unlock frame.
inline void expectSolveAnimationsMove(std::span<const CloseupEntry> entries) {
    for (const CloseupEntry& entry : entries) {
        const CloseupRow& row = entry.row();
        if (!row.frames.unlock) continue;
        SCOPED_TRACE(std::string(row.symbol));
        EXPECT_TRUE(movesBetween(symbolOf(entry), numberOr(row.frames.solveStart, 2), row.frames.unlock->number() - 1));
    }
}

}  // namespace tessera::testing

namespace tessera::testing {

// Every hotspot of a room view shows a close-up and a room-side picture that
// each have exactly one row.
inline void expectEveryHotspotHasRows(const Room& room) {
    const Library& library = shippedLibrary();
    const auto hasRow = [&](std::string_view symbol) {
        return std::ranges::count(room.closeups, symbol, &CloseupEntry::symbol) == 1;
    };
    const Symbol& view = symbolOf(room.hotspots.viewSymbol);
    for (int n = 1; n <= room.hotspots.hotspotCount(); ++n) {
        const std::string name = "m" + std::to_string(n);
        SCOPED_TRACE(name);
        const auto spot = std::ranges::find(view.children, name, &ChildPlacement::name);
        ASSERT_NE(spot, view.children.end());
        for (const ChildPlacement& shown : library.find(spot->symbol)->children) {
            EXPECT_TRUE(hasRow(shown.symbol)) << shown.name << " " << shown.symbol;
        }
    }
}

}  // namespace tessera::testing
