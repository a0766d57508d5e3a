#include "rooms/room1/room1.h"
#include "mechanics/item_catalogue.h"
#include "platform/clip_registry.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/item_target.h"
#include "rooms/room4/room4.h"
#include "support/art_reading.h"
#include "support/closeup_art_checks.h"
#include "support/idle_play_context.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Every hotspot of the room view has a row for its close-up and its picture:
// the board's picture too, so the room shows the four pieces once they are in.
TEST(Room1Rows, EveryHotspotOfTheRoomViewHasItsRows) { testing::expectEveryHotspotHasRows(room1()); }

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

// Each plant, once watered, hangs a tag with the pips of the water lock's dial
// it tells and the number that dial must show; the lock draws the same pips
// under that dial. The four tags read 3, 4, 5 and 7.
TEST(Room1Art, TheWateredPlantsTagsShowTheWaterLocksCombination) {
    const auto waterLock = std::ranges::find(room4().closeups, std::string_view("Symbol61_520"), &CloseupEntry::symbol);
    ASSERT_NE(waterLock, room4().closeups.end());
    const std::vector<int>& targets = waterLock->paramsOf<DialLock>()->dials.targets;
    const Symbol& lockArt = symbolOf(*waterLock);
    std::vector<int> tags(targets.size(), 0);
    for (const CloseupEntry& entry : room1().closeups) {
        const ItemTargetParams* watering = entry.paramsOf<ItemTarget>();
        if (!watering || watering->item != item::filledCan) continue;
        const int dial = watering->setIndex;
        ASSERT_GE(dial, 1);
        ASSERT_LE(dial, static_cast<int>(targets.size()));
        SCOPED_TRACE("dial " + std::to_string(dial));
        const Symbol& plant = symbolOf(entry);
        const int bloom = entry.row().frames.solved->number();
        const std::string pips = "art/shared/pips-" + std::to_string(dial) + ".svg";
        EXPECT_EQ(testing::pipsIn(plant, bloom, 0, plant.width), pips);
        tags[static_cast<std::size_t>(dial - 1)] = std::stoi(testing::textOn(plant, bloom));
        const ChildPlacement& placed = testing::childNamed(lockArt, "d" + std::to_string(dial));
        const double half = symbolOf(placed.symbol).width / 2;  // the water dial stands on its centre
        EXPECT_EQ(testing::pipsIn(lockArt, 2, placed.x - half, placed.x + half), pips);
    }
    EXPECT_EQ(tags, targets);
    EXPECT_EQ(tags, (std::vector<int>{3, 4, 5, 7}));
}

}  // namespace
}  // namespace tessera
