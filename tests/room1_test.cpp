#include "rooms/room1/room1.h"
#include "platform/clip_registry.h"
#include "rooms/closeup/dial_lock.h"
#include "support/closeup_art_checks.h"
#include "support/idle_play_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace tessera {
namespace {

using testing::shippedLibrary;
using testing::symbolOf;

TEST(Room1Rows, EveryRowBindsAgainstTheRecordAndTheCatalogue) {
    ClipRegistry registry;
    testing::IdlePlayContext play;
    EXPECT_EQ(registerCloseups(registry, play, room1().closeups), std::vector<std::string>{});
    EXPECT_EQ(registry.missingFrom(shippedLibrary()), std::vector<std::string>{});
}

// Every hotspot of the room view has a row for its close-up and its picture;
// only the board's picture is a plain one.
TEST(Room1Rows, EveryHotspotOfTheRoomViewHasItsRows) {
    constexpr std::array<std::string_view, 1> plain = {"Room1Spot9Picture"};
    testing::expectEveryHotspotHasRows(room1(), plain);
}

// The table and the art agree: the frames a row names exist and the children
// the code looks for stand where it looks.
TEST(Room1Rows, ArtHoldsWhatEachRowNames) { testing::expectArtHoldsRows(room1().closeups); }

TEST(Room1Rows, SolveAnimationsMove) { testing::expectSolveAnimationsMove(room1().closeups); }

// The dial lock's dials show digits frame by frame, and the board's clue shows
// its combination as the dials show it.
TEST(Room1Art, TheBoardsClueReadsAsTheDialsShowTheCombination) {
    const Library& library = shippedLibrary();
    const auto& closeups = room1().closeups;
    const auto lock = std::ranges::find_if(closeups, [](const CloseupEntry& e) { return e.paramsOf<DialLock>(); });
    ASSERT_NE(lock, closeups.end());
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
    for (const int target : lock->paramsOf<DialLock>()->dials.targets) {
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
