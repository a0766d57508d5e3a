#include "platform/clip_registry.h"
#include "rooms/closeup_template.h"
#include "rooms/room1.h"
#include "support/first_room_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tessera {
namespace {

using testing::shippedLibrary;

const Symbol& symbolOf(const CloseupRow& row) {
    const Symbol* symbol = shippedLibrary().find(row.symbol);
    if (!symbol) throw std::runtime_error("no symbol " + std::string(row.symbol));
    return *symbol;
}

bool placedOn(const Symbol& symbol, std::string_view child, int frame) {
    return std::ranges::any_of(symbol.children, [&](const ChildPlacement& c) {
        return c.name == child && c.frames.contains(frame);
    });
}

int numberOr(const std::optional<FrameRef>& frame, int fallback) { return frame ? frame->number() : fallback; }

// The frame a row's pickups stand on: the solved frame, frame 3 of a picture,
// frame 1 of a close-up holding only pickups.
int pickupFrame(const CloseupRow& row, const Symbol& symbol) {
    if (row.kind == CloseupKind::roomPicture) return 3;
    if (row.kind == CloseupKind::pickupsOnly) return 1;
    return numberOr(row.frames.solved, symbol.frameCount);
}

TEST(Room1Rows, EveryRowBindsAgainstTheRecordAndTheCatalogue) {
    ClipRegistry registry;
    EXPECT_EQ(registerCloseups(registry, room1Closeups()), std::vector<std::string>{});
    EXPECT_EQ(registry.missingFrom(shippedLibrary()), std::vector<std::string>{});
}

// Every hotspot of the room view has a row for its close-up and its picture;
// only the board's picture is a plain one.
TEST(Room1Rows, EveryHotspotOfTheRoomViewHasItsRows) {
    const Library& library = shippedLibrary();
    const auto hasRow = [](std::string_view symbol) {
        return std::ranges::count(room1Closeups(), symbol, &CloseupRow::symbol) == 1;
    };
    const Symbol& view = *library.find("Symbol1_187");
    for (int n = 1; n <= 13; ++n) {
        const std::string name = "m" + std::to_string(n);
        SCOPED_TRACE(name);
        const auto spot = std::ranges::find(view.children, name, &ChildPlacement::name);
        ASSERT_NE(spot, view.children.end());
        const Symbol& container = *library.find(spot->symbol);
        for (const ChildPlacement& shown : container.children) {
            const bool plain = shown.name == "pic" && name == "m9";
            EXPECT_EQ(hasRow(shown.symbol), !plain) << shown.name << " " << shown.symbol;
        }
    }
}

// The table and the art agree: the frames a row names exist, the solved frame
// is the last, and the children the code looks for stand where it looks.
TEST(Room1Rows, ArtHoldsWhatEachRowNames) {
    for (const CloseupRow& row : room1Closeups()) {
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
                               row.kind == CloseupKind::slotBoard;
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

// Solve animations move, from their first frame to the unlock frame.
TEST(Room1Rows, SolveAnimationsMove) {
    for (const CloseupRow& row : room1Closeups()) {
        if (!row.frames.unlock) continue;
        SCOPED_TRACE(std::string(row.symbol));
        const int start = numberOr(row.frames.solveStart, 2);
        const Symbol& symbol = symbolOf(row);
        EXPECT_TRUE(std::ranges::any_of(symbol.looks, [&](const Look& look) {
            return look.motion && look.frames.first <= start && look.frames.last >= row.frames.unlock->number() - 1;
        }));
    }
}

// The dial lock's dials show digits frame by frame, and the board's clue shows
// its combination as the dials show it.
TEST(Room1Art, TheBoardsClueReadsAsTheDialsShowTheCombination) {
    const Library& library = shippedLibrary();
    const auto lock = std::ranges::find(room1Closeups(), CloseupKind::dialLock, &CloseupRow::kind);
    ASSERT_NE(lock, room1Closeups().end());
    const Symbol& lockArt = symbolOf(*lock);
    const auto dial = std::ranges::find(lockArt.children, std::string("d1"), &ChildPlacement::name);
    ASSERT_NE(dial, lockArt.children.end());
    const Symbol& dialArt = *library.find(dial->symbol);
    const auto digitOn = [&](int frame) {
        for (const Look& look : dialArt.looks) {
            if (look.shape == Shape::text && look.frames.contains(frame)) return look.text;
        }
        return std::string();
    };
    std::string combination;
    for (const int target : lock->dials.targets) {
        ASSERT_LE(target, dialArt.frameCount);
        combination += digitOn(target);
    }

    const Symbol& board = *library.find("Symbol24_220");
    std::string clue;
    for (const Look& look : board.looks) {
        if (look.shape == Shape::text && look.frames.first == 2 && look.text.size() == 1) clue += look.text;
    }
    EXPECT_EQ(clue, combination);
    EXPECT_EQ(combination, "8357");
}

}  // namespace
}  // namespace tessera
