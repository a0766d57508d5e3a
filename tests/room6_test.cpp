#include "rooms/room6/room6.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/order_lock.h"
#include "rooms/room4/room4.h"
#include "support/art_reading.h"
#include "support/clue_docs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace tessera {
namespace {

using testing::childNamed;
using testing::symbolOf;
using testing::textOn;

// The colour of the first coloured picture on a frame.
std::string colourOn(const Symbol& symbol, int frame) {
    for (const Look& look : symbol.looks) {
        if (look.frames.contains(frame) && !testing::pictureColour(look).empty()) return testing::pictureColour(look);
    }
    return {};
}

// The crate's inside shows four colours left to right, the ones the colour
// lock's dials show on the frames that open it.
TEST(Room6Art, TheCratesColoursAreTheColourLocksFrames) {
    const std::vector<int>& targets = testing::paramsIn<DialLock>(room4(), "Symbol55_505").dials.targets;
    const Symbol& lock = symbolOf("Symbol55_505");
    const Symbol& dial = symbolOf(childNamed(lock, "d1").symbol);
    std::vector<std::string> palette;
    for (int frame = 1; frame <= dial.frameCount; ++frame) palette.push_back(colourOn(dial, frame));
    const Symbol& crate = symbolOf("Symbol82_611");
    std::vector<const Look*> swatches;
    for (const Look& look : crate.looks) {
        if (look.frames.first == crate.frameCount && std::ranges::count(palette, testing::pictureColour(look)) == 1)
            swatches.push_back(&look);
    }
    std::ranges::sort(swatches, {}, [](const Look* look) { return look->box.x; });
    std::vector<std::string> clue;
    for (const Look* swatch : swatches) clue.push_back(testing::pictureColour(*swatch));
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        expected.push_back(colourOn(symbolOf(childNamed(lock, "d" + std::to_string(k + 1)).symbol), targets[k]));
    }
    EXPECT_EQ(clue, expected);
}

// The vase board, full, shows four gauges as the level lock's displays show
// the counts that open it.
TEST(Room6Art, TheVasesLevelsAreTheLevelLocksCounts) {
    const std::vector<int>& targets = testing::paramsIn<DialLock>(room4(), "Symbol58_512").dials.targets;
    const Symbol& display = symbolOf("Symbol17copy5_513");
    const std::string bar = testing::levelBarPicture(display);
    const Rect whole{0, 0, display.width, display.height};
    const Symbol& board = symbolOf("Symbol86_599");
    std::vector<Rect> gauges;
    for (const Look& look : board.looks) {
        if (look.frames.first == board.frameCount && look.box.w == display.width && look.box.h == display.height) {
            gauges.push_back(look.box);
        }
    }
    std::ranges::sort(gauges, {}, &Rect::x);
    std::vector<int> clue;
    for (const Rect& gauge : gauges) clue.push_back(testing::barsIn(board, board.frameCount, bar, gauge));
    EXPECT_EQ(clue, targets);
    // The display rests on a count's segment end with as many bars.
    for (const int count : targets) {
        const int rest = display.frameOfLabel("s" + std::to_string(count + 1)).value_or(display.frameCount + 1) - 1;
        EXPECT_EQ(testing::barsIn(display, rest, bar, whole), count) << count;
    }
}

// The twenty buttons carry their numbers, and the cut carrot of the examine
// panel lists the slices in the lock's order.
TEST(Room6Art, TheButtonsAreNumberedAsTheCarrotIsCut) {
    const OrderLockParams& lock = testing::paramsIn<OrderLock>(room6(), "Symbol84_575");
    const Symbol& art = symbolOf("Symbol84_575");
    for (int n = 1; n <= lock.buttons; ++n) {
        EXPECT_EQ(textOn(symbolOf(childNamed(art, "d" + std::to_string(n)).symbol), 1), std::to_string(n));
    }
    const Symbol& cutter = symbolOf("Symbol90_274");
    std::vector<const Look*> slices;
    for (const Look& look : cutter.looks) {
        const bool number = !look.text.empty() && std::ranges::all_of(look.text, [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
        if (look.shape == Shape::text && look.frames.first == cutter.frameCount && number) slices.push_back(&look);
    }
    std::ranges::sort(slices, {}, [](const Look* look) { return look->box.x; });
    std::vector<int> cut;
    for (const Look* slice : slices) cut.push_back(std::stoi(slice->text));
    EXPECT_EQ(cut, lock.order);
}

// Room 2's television shows where the five buttons stand; docs/clues.md holds
// the places both sides draw.
TEST(Room6Art, TheFiveButtonsStandOnThePentagonTheTelevisionShows) {
    const std::vector<Point> places = testing::documentedButtons();
    const Symbol& art = symbolOf("Symbol80copy2_602");
    for (std::size_t k = 0; k < places.size(); ++k) {
        const std::string name = "d" + std::to_string(k + 1);
        const Point centre = places[k];
        const ChildPlacement& button = childNamed(art, name);
        const Symbol& look = symbolOf(button.symbol);
        const Rect& box = look.looks.front().box;
        EXPECT_DOUBLE_EQ(button.x + box.x + box.w / 2, centre.x) << name;
        EXPECT_DOUBLE_EQ(button.y + box.y + box.h / 2, centre.y) << name;
    }
    EXPECT_EQ(testing::paramsIn<OrderLock>(room6(), "Symbol80copy2_602").buttons, 5);
}

}  // namespace
}  // namespace tessera
