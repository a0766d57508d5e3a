#pragma once

#include "rooms/closeup_row.h"
#include "first_room_game.h"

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

inline const Symbol& symbolOf(const CloseupRow& row) { return symbolOf(row.symbol); }

inline bool placedOn(const Symbol& symbol, std::string_view child, int frame) {
    return std::ranges::any_of(symbol.children, [&](const ChildPlacement& c) {
        return c.name == child && c.frames.contains(frame);
    });
}

inline int numberOr(const std::optional<FrameRef>& frame, int fallback) { return frame ? frame->number() : fallback; }

// The frame a row's pickups stand on: the solved frame, frame 3 of a picture,
// frame 1 of a close-up holding only pickups.
inline int pickupFrame(const CloseupRow& row, const Symbol& symbol) {
    if (row.kind == CloseupKind::roomPicture) return 3;
    if (row.kind == CloseupKind::pickupsOnly) return 1;
    return numberOr(row.frames.solved, symbol.frameCount);
}

// The table and the art agree: the frames a row names exist, the solved frame
// is the last, and the children the code looks for stand where it looks.
inline void expectArtHoldsRows(std::span<const CloseupRow> rows) {
    for (const CloseupRow& row : rows) {
        SCOPED_TRACE(std::string(row.symbol));
        const Symbol& symbol = symbolOf(row);
        if (row.kind == CloseupKind::roomPicture) {
            EXPECT_EQ(symbol.frameCount, 3);
        }
        if (row.frames.unlock) {
            const int solved = numberOr(row.frames.solved, symbol.frameCount);
            EXPECT_EQ(solved, symbol.frameCount);
            EXPECT_EQ(row.frames.unlock->number(), solved - 1);
        }
        for (const PickupRow& pickup : row.pickups) {
            EXPECT_TRUE(placedOn(symbol, pickup.child, pickupFrame(row, symbol))) << pickup.child;
        }
        const bool tapTarget = row.kind == CloseupKind::itemTarget || row.kind == CloseupKind::dialLock ||
                               row.kind == CloseupKind::slotBoard || row.kind == CloseupKind::lookCloser;
        if (tapTarget) {
            EXPECT_TRUE(placedOn(symbol, "w1", 1));
        }
        if (row.exit == RoomExit::tapToLabel) {
            EXPECT_TRUE(placedOn(symbol, "w1", 3));
            EXPECT_FALSE(placedOn(symbol, "w1", 1));
        }
        for (std::size_t k = 0; k < row.dials.targets.size(); ++k) {
            const std::string dial = "d" + std::to_string(k + 1);
            EXPECT_TRUE(placedOn(symbol, dial, 2)) << dial;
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
inline void expectSolveAnimationsMove(std::span<const CloseupRow> rows) {
    for (const CloseupRow& row : rows) {
        if (!row.frames.unlock) continue;
        SCOPED_TRACE(std::string(row.symbol));
        EXPECT_TRUE(movesBetween(symbolOf(row), numberOr(row.frames.solveStart, 2), row.frames.unlock->number() - 1));
    }
}

}  // namespace tessera::testing
