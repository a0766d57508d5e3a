#include "rooms/room5/room5.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/item_target.h"
#include "support/art_reading.h"
#include "support/dial_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tessera {
namespace {

using testing::childNamed;
using testing::childrenLeftToRight;
using testing::symbolOf;

const CloseupEntry& entryOf(std::string_view symbol) { return testing::entryIn(room5(), symbol); }

// The knife board's clue hangs the fruits of room 3's two buttons in the order
// that lock takes: d1, d2, d2, d1.
TEST(Room5Art, TheFruitClueShowsTheTwoButtonOrder) {
    const Symbol& lock = symbolOf("Symbol48_487");
    const auto fruitOf = [&](std::string_view button) {
        return childNamed(symbolOf(childNamed(lock, button).symbol), "fruit").symbol;
    };
    std::vector<std::string> expected;
    for (const char* button : {"d1", "d2", "d2", "d1"}) expected.push_back(fruitOf(button));
    std::vector<std::string> clue;
    for (const ChildPlacement& fruit : childrenLeftToRight(symbolOf("Symbol76_563"), 2, "c"))
        clue.push_back(fruit.symbol);
    EXPECT_EQ(clue, expected);
    EXPECT_NE(fruitOf("d1"), fruitOf("d2"));
}

// The tablet of room 3 shows four eggs; the egg lock's dials, on the frames
// that open it, show the same eggs left to right.
TEST(Room5Art, TheEggDialsOpenOnTheTabletsEggs) {
    const CloseupEntry& lock = entryOf("Symbol69_537");
    const Symbol& lockArt = symbolOf(lock);
    const std::vector<int>& targets = lock.paramsOf<DialLock>()->dials.targets;
    std::vector<std::string> shown;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const Symbol& dial = symbolOf(childNamed(lockArt, "d" + std::to_string(k + 1)).symbol);
        const auto face =
            std::ranges::find_if(dial.children, [&](const ChildPlacement& c) { return c.frames.contains(targets[k]); });
        ASSERT_NE(face, dial.children.end());
        shown.push_back(face->symbol);
    }
    std::vector<std::string> clue;
    for (const ChildPlacement& egg : childrenLeftToRight(symbolOf("Symbol46_482"), 3, "e")) clue.push_back(egg.symbol);
    EXPECT_EQ(shown, clue);
    EXPECT_EQ(testing::fewestDialTaps(lock), (std::vector<int>{4, 2, 1, 3}));
}

// The four knife targets stand on the board's first frame, each a member of
// the set with its own flag.
TEST(Room5Rows, EachKnifeTargetHasItsOwnPlaceInTheSet) {
    const Symbol& board = symbolOf("Symbol76_563");
    std::vector<int> places;
    for (const ChildPlacement& target : childrenLeftToRight(board, 1, "t")) {
        const ItemTargetParams* params = entryOf(target.symbol).paramsOf<ItemTarget>();
        ASSERT_NE(params, nullptr) << target.symbol;
        EXPECT_EQ(params->completion, Completion::callParent);
        places.push_back(params->setIndex);
    }
    std::ranges::sort(places);
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace tessera
