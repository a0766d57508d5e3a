/*
 * Compares room 4's drawn art with its puzzle data, then measures how long the puzzles take. The
 * art tests read symbols from the shipped library and match their frames, stops and positions to
 * the level segments and the numbered plate. The puzzle tests search the tile cross and the dials
 * for their shortest solutions, so a changed start or target can show up as a different number of
 * moves. Tiles and dial counts are numbered from 1 but their vectors from 0, hence the
 * subtractions of one.
 */
#include "rooms/room4/room4.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/room4/level_display.h"
#include "support/art_reading.h"
#include "support/dial_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <stdexcept>
#include <string>

namespace tessera {
namespace {

using testing::shippedLibrary;
using testing::symbolOf;

const CloseupEntry& entryOf(std::string_view symbol) { return testing::entryIn(room4(), symbol); }

const DialRow& dialsOf(std::string_view symbol) { return entryOf(symbol).paramsOf<DialLock>()->dials; }

// --- Level displays ---------------------------------------------------------

TEST(Room4Art, LevelDisplaysRestAndRiseOneBarPerSegment) {
    const Symbol& display = symbolOf("Symbol17copy5_513");
    const Rect whole{0, 0, display.width, display.height};
    EXPECT_TRUE(display.stopsOn(1));
    EXPECT_EQ(testing::barsIn(display, 1, testing::levelBarPicture(display), whole), 0);
    for (std::size_t k = 0; k < levelSegments.size(); ++k) {
        const LevelSegment segment = levelSegments[k];
        SCOPED_TRACE("segment " + std::to_string(k + 1));
        EXPECT_EQ(display.frameOfLabel("s" + std::to_string(k + 1)), segment.first);
        // A stop inside the segment would halt the rise before its new bar is up, so only the last
        // frame may stop.
        for (int frame = segment.first; frame < segment.last; ++frame) EXPECT_FALSE(display.stopsOn(frame)) << frame;
        EXPECT_TRUE(display.stopsOn(segment.last));
        EXPECT_EQ(testing::barsIn(display, segment.last, testing::levelBarPicture(display), whole),
                  static_cast<int>(k + 1));
        EXPECT_TRUE(testing::movesBetween(display, segment.first, segment.last - 1));
    }
    EXPECT_EQ(display.frameCount, levelSegments.back().last);
}

// --- The tile swap and the plate ---------------------------------------------

// Where each numbered square of a picture stands: the box of the rect under
// the text look that carries its number.
std::map<int, Point> numberedSquares(const Symbol& symbol, int frame) {
    std::map<int, Point> squares;
    for (const Look& look : symbol.looks) {
        // Only one-character texts count, so each key is a single digit; a digit found twice on
        // the frame keeps the later look's place.
        if (look.shape != Shape::text || !look.frames.contains(frame) || look.text.size() != 1) continue;
        if (!std::isdigit(static_cast<unsigned char>(look.text[0]))) continue;
        squares[look.text[0] - '0'] = {look.box.x, look.box.y};
    }
    return squares;
}

// The plate of the examine panel shows the nine pieces in their cross; each
// tile of the swap, once on its own frame, shows the same piece in the same
// place, relative to the middle tile and in steps of one tile.
TEST(Room4Art, TheSolvedTileCrossIsThePicturedPlate) {
    const Symbol& plate = symbolOf("Symbol93_283");
    const std::map<int, Point> pieces = numberedSquares(plate, 1);
    ASSERT_EQ(pieces.size(), 9U);
    const Symbol& swap = symbolOf("Symbol50copy_497");
    // A tile that is not placed gets a far-off point, so it fails the comparisons below and the
    // end iterator is not followed.
    const auto home = [&](int tile) {
        const std::string name = "m" + std::to_string(tile);
        const auto placed = std::ranges::find(swap.children, name, &ChildPlacement::name);
        return placed == swap.children.end() ? Point{-1000, -1000} : Point{placed->x, placed->y};
    };
    const Symbol& tileArt =
        *shippedLibrary().find(std::ranges::find(swap.children, std::string("m1"), &ChildPlacement::name)->symbol);
    // Dividing by the distance from piece 1 to piece 2 cancels the scale of each picture: with
    // pitches of 40 and 60, squares two places apart give 80 / 40 and 120 / 60, both 2.
    const double platePitch = pieces.at(2).x - pieces.at(1).x;
    const double tilePitch = home(2).x - home(1).x;
    for (int tile = 1; tile <= 9; ++tile) {
        SCOPED_TRACE("tile " + std::to_string(tile));
        const std::map<int, Point> shown = numberedSquares(tileArt, tile);
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown.begin()->first, tile);
        EXPECT_DOUBLE_EQ((home(tile).x - home(3).x) / tilePitch, (pieces.at(tile).x - pieces.at(3).x) / platePitch);
        EXPECT_DOUBLE_EQ((home(tile).y - home(3).y) / tilePitch, (pieces.at(tile).y - pieces.at(3).y) / platePitch);
    }
    EXPECT_EQ(home(4).x - home(3).x, tilePitch);
}

// The neighbours form the cross the tiles stand in: symmetric, tile 3 in the
// middle and four arms of two.
TEST(Room4Puzzles, TheTileNeighboursAreTheCross) {
    const TileBoardLayout& cross = tileCross();
    ASSERT_EQ(cross.neighbours.size(), 9U);
    for (int a = 1; a <= 9; ++a) {
        for (const int b : cross.neighbours[static_cast<std::size_t>(a - 1)]) {
            const auto& back = cross.neighbours[static_cast<std::size_t>(b - 1)];
            // A count of exactly one rules out both a one-way link and a neighbour listed twice.
            EXPECT_EQ(std::ranges::count(back, a), 1) << a << "-" << b;
        }
    }
    EXPECT_EQ(cross.neighbours[2].size(), 4U);
    // Each outer tile touches its inner one alone, and with the symmetry checked above that keeps
    // the outer tiles out of tile 3's list.
    for (const auto& [inner, outer] : {std::pair{2, 1}, std::pair{4, 5}, std::pair{7, 6}, std::pair{8, 9}}) {
        EXPECT_EQ(cross.neighbours[static_cast<std::size_t>(outer - 1)], std::vector<int>{inner});
    }
}

// Breadth first over every arrangement the swaps can reach.
int fewestSwaps(const TileBoardLayout& layout) {
    const BoardGoal goal = BoardGoal::eachOnOwnFrame(static_cast<int>(layout.startFrames.size()));
    // Maps each arrangement found to the swaps it took; being in the map also means it has already
    // been queued.
    std::map<std::vector<int>, int> seen{{layout.startFrames, 0}};
    std::queue<std::vector<int>> next;
    next.push(layout.startFrames);
    while (!next.empty()) {
        const std::vector<int> frames = next.front();
        next.pop();
        const int swaps = seen.at(frames);
        // The queue hands out arrangements in order of swaps, so the first one that meets the goal
        // has the smallest count.
        if (goal.metBy(frames)) return swaps;
        for (std::size_t a = 0; a < frames.size(); ++a) {
            for (const int b : layout.neighbours[a]) {
                std::vector<int> swapped = frames;
                std::swap(swapped[a], swapped[static_cast<std::size_t>(b - 1)]);
                // A pair is tried from both of its ends, and emplace refuses the second, equal
                // arrangement. The map keeps its own copy, which leaves swapped free to be moved
                // into the queue.
                if (seen.emplace(swapped, swaps + 1).second) next.push(std::move(swapped));
            }
        }
    }
    // Reached when the queue runs dry without meeting the goal; nine tiles have at most 9! =
    // 362,880 arrangements, so the search ends.
    return -1;
}

TEST(Room4Puzzles, TheTileCrossTakesElevenSwapsAtTheFewest) {
    EXPECT_EQ(fewestSwaps(tileCross()), 11);

    TileBoard board(tileCross());
    // Plays one solution of eleven swaps on the real board, where the search above worked on plain
    // vectors. Asking for neighbours first keeps an illegal pair from counting as a move.
    for (const auto& [a, b] :
         {std::pair{3, 4}, {3, 8}, {4, 5}, {3, 4}, {2, 3}, {1, 2}, {8, 9}, {3, 8}, {3, 7}, {2, 3}, {6, 7}}) {
        ASSERT_TRUE(board.neighbours(a, b)) << a << "-" << b;
        board.exchange(a, b);
    }
    EXPECT_TRUE(BoardGoal::eachOnOwnFrame(9).metBy(board));
}

// --- Dials -------------------------------------------------------------------

TEST(Room4Puzzles, EachLockIsReachedWithTheTapsItsCluesAsk) {
    const std::map<std::string_view, std::vector<int>> taps = {
        {"Symbol61_520", {3, 4, 5, 7}}, {"Symbol55_505", {3, 5, 4, 2}}, {"Symbol58_512", {5, 3, 4, 2}}};
    for (const auto& [symbol, expected] : taps) {
        SCOPED_TRACE(std::string(symbol));
        EXPECT_EQ(testing::fewestDialTaps(entryOf(symbol)), expected);
    }
}

TEST(Room4Puzzles, TheTenthWaterTapTurnsBackToTheFirstAngle) {
    const DialRow& water = dialsOf("Symbol61_520");
    int count = firstDialPosition(water);
    for (int tap = 1; tap <= 10; ++tap) count = nextDialPosition(water, count, 0);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(water.angles[0], 38);
    // Clockwise all the way: every angle read from the upright lies further round than the last.
    double before = 0;
    for (const double angle : water.angles) {
        // Angles at or below zero gain a full turn, so -80 reads as 280 and 0 as 360, while 38
        // stays as it is. Without this the step past the half turn would look like a turn
        // backwards.
        const double round = angle <= 0 ? angle + 360 : angle;
        EXPECT_GT(round, before);
        before = round;
    }
}

TEST(Room4Puzzles, TheSixthLevelTapStartsTheFirstSegmentAgain) {
    const DialRow& level = dialsOf("Symbol58_512");
    int count = firstDialPosition(level);
    // The sixth tap wraps to a count of 1, one bar, and not to the empty display.
    for (int tap = 1; tap <= 6; ++tap) count = nextDialPosition(level, count, 0);
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace tessera
