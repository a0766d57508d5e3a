/*
 * Tests a board of framed tiles under two tapping rules, sliding a piece into an empty cell and
 * swapping neighbours, together with the goals that judge the frames. A tap only changes the
 * selection or reports a move; the frames change when the caller passes that move to exchange,
 * which also ends the selection. The search explores the arrangements reachable from the start on
 * copies of the board, and the remaining tests tap through short sequences and compare the
 * results.
 */
#include "rooms/puzzles/tile_board.h"
#include "rooms/room3/book_slider.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <vector>

namespace tessera {
namespace {

using Frames = std::vector<int>;

Frames framesOf(const TileBoard& board) { return {board.frames().begin(), board.frames().end()}; }

// Every arrangement the slider reaches from its start, with its distance in moves.
std::map<Frames, int> reachable(const TileBoard& start) {
    // Doubles as the visited set. The queue hands out boards in order of distance, so the first
    // distance stored for an arrangement is its shortest.
    std::map<Frames, int> distance{{framesOf(start), 0}};
    std::queue<TileBoard> open;
    open.push(start);
    while (!open.empty()) {
        const TileBoard board = open.front();
        open.pop();
        const int steps = distance.at(framesOf(board));
        for (int piece = 1; piece <= board.tileCount(); ++piece) {
            // Each selection and each target tap works on its own copy: a tap on another piece
            // deselects, and that must not affect the next target tried.
            TileBoard selected = board;
            if (selected.tapToSlide(piece).tap != TileBoard::Tap::selected) continue;
            for (int target = 1; target <= board.tileCount(); ++target) {
                TileBoard next = selected;
                const TileBoard::TapResult result = next.tapToSlide(target);
                if (result.tap != TileBoard::Tap::move) continue;
                next.exchange(result.from, result.to);
                if (distance.emplace(framesOf(next), steps + 1).second) open.push(next);
            }
        }
    }
    return distance;
}

// Row by row, the position of its piece: 0 left, 1 middle, 2 right.
Frames arrangement(const std::vector<int>& positions) {
    static const std::vector<int> pieces{1, 6, 4, 2, 7, 3, 5};
    // Seven rows of three cells, filled with 8 for empty. Positions 2 and 0 for the first two rows
    // put piece 1 at index 2 and piece 6 at index 3, which are tiles 3 and 4.
    Frames frames(21, 8);
    for (std::size_t row = 0; row < positions.size(); ++row)
        frames[row * 3 + static_cast<std::size_t>(positions[row])] = pieces[row];
    return frames;
}

TEST(BookSliderSearch, ExactlyThreeArrangementsSolveItTheNearestFiveMovesAway) {
    const std::map<Frames, int> all = reachable(TileBoard(bookSlider()));
    // Seven rows with three places each give 3 to the power of 7, which is 2187, so no row
    // restricts another.
    EXPECT_EQ(all.size(), 2187U) << "each of the seven pieces on any cell of its row";
    std::map<Frames, int> solved;
    for (const auto& [frames, steps] : all) {
        if (bookSliderGoal().metBy(frames)) solved.emplace(frames, steps);
    }
    const Frames first = arrangement({0, 2, 1, 0, 2, 0, 1});
    const Frames second = arrangement({1, 2, 0, 1, 2, 0, 1});
    const Frames nearest = arrangement({2, 0, 1, 0, 2, 2, 1});
    // Only the nearest distance is pinned; the other two are compared with what the search itself
    // found, and the loop below holds them to at least five. at throws if an arrangement was never
    // reached.
    EXPECT_EQ(solved, (std::map<Frames, int>{{first, all.at(first)}, {second, all.at(second)}, {nearest, 5}}));
    for (const auto& [frames, steps] : solved) EXPECT_GE(steps, 5);
}

TEST(BookSlider, TheFiveMovesSolveItOnTheLast) {
    TileBoard board(bookSlider());
    // Each pair is a piece's tile and the empty tile beside it: 5 to 4 slides left, 7 to 8 slides
    // right.
    const std::vector<std::pair<int, int>> moves{{5, 4}, {7, 8}, {11, 10}, {14, 15}, {19, 20}};
    for (std::size_t k = 0; k < moves.size(); ++k) {
        EXPECT_FALSE(bookSliderGoal().metBy(board)) << "before move " << k + 1;
        ASSERT_EQ(board.tapToSlide(moves[k].first).tap, TileBoard::Tap::selected);
        const TileBoard::TapResult result = board.tapToSlide(moves[k].second);
        ASSERT_EQ(result.tap, TileBoard::Tap::move);
        board.exchange(result.from, result.to);
    }
    EXPECT_TRUE(bookSliderGoal().metBy(board));
}

TEST(TileBoardSlide, TapsOnEmptyFarAndOccupiedCells) {
    TileBoard board(bookSlider());
    EXPECT_EQ(board.tapToSlide(1).tap, TileBoard::Tap::ignored) << "an empty cell with nothing selected";
    EXPECT_FALSE(board.selected());

    EXPECT_EQ(board.tapToSlide(3).tap, TileBoard::Tap::selected);
    EXPECT_EQ(board.tapToSlide(1).tap, TileBoard::Tap::ignored) << "the far cell of its row";
    EXPECT_EQ(board.selected(), 3);
    EXPECT_EQ(board.tapToSlide(4).tap, TileBoard::Tap::ignored) << "an empty cell of another row";
    EXPECT_EQ(board.selected(), 3);

    EXPECT_EQ(board.tapToSlide(5).tap, TileBoard::Tap::deselected) << "another piece";
    EXPECT_FALSE(board.selected());
    board.tapToSlide(3);
    EXPECT_EQ(board.tapToSlide(3).tap, TileBoard::Tap::deselected) << "the selected piece itself";

    board.tapToSlide(3);
    const TileBoard::TapResult move = board.tapToSlide(2);
    EXPECT_EQ(move.tap, TileBoard::Tap::move);
    EXPECT_EQ(board.frameOf(3), 1) << "nothing moves before the exchange";
    board.exchange(move.from, move.to);
    EXPECT_EQ(board.frameOf(2), 1);
    EXPECT_TRUE(board.isEmpty(3));
    EXPECT_FALSE(board.selected());
}

// Three tiles in a line, the middle one neighbouring both.
TileBoard line() { return TileBoard({.neighbours = {{2}, {1, 3}, {2}}, .startFrames = {3, 1, 2}}); }

TEST(TileBoardSwap, OnlyANeighbourEndsTheSelection) {
    TileBoard board = line();
    EXPECT_EQ(board.tapToSwap(1).tap, TileBoard::Tap::selected);
    EXPECT_EQ(board.tapToSwap(3).tap, TileBoard::Tap::ignored) << "not a neighbour";
    EXPECT_EQ(board.tapToSwap(1).tap, TileBoard::Tap::ignored) << "the selected tile itself";
    EXPECT_EQ(board.selected(), 1);
    const TileBoard::TapResult swap = board.tapToSwap(2);
    ASSERT_EQ(swap.tap, TileBoard::Tap::move);
    // Frames 3, 1, 2 become 1, 3, 2, and the later swap of tiles 2 and 3 gives 1, 2, 3, each tile
    // on its own number.
    board.exchange(swap.from, swap.to);
    EXPECT_EQ(framesOf(board), (Frames{1, 3, 2}));
    EXPECT_FALSE(board.selected());
    EXPECT_FALSE(BoardGoal::eachOnOwnFrame(3).metBy(board));
    board.tapToSwap(2);
    const TileBoard::TapResult last = board.tapToSwap(3);
    board.exchange(last.from, last.to);
    EXPECT_TRUE(BoardGoal::eachOnOwnFrame(3).metBy(board));
}

TEST(TileBoard, ResetAndTilesOutsideTheBoard) {
    TileBoard board = line();
    EXPECT_EQ(board.tapToSwap(0).tap, TileBoard::Tap::ignored);
    EXPECT_EQ(board.tapToSwap(4).tap, TileBoard::Tap::ignored);
    EXPECT_FALSE(board.selected());
    // exchange needs no tap before it. The second call names a tile outside the board and leaves
    // the frames alone.
    board.exchange(1, 2);
    board.exchange(2, 9);
    EXPECT_EQ(framesOf(board), (Frames{1, 3, 2}));
    board.tapToSwap(2);
    board.reset();
    EXPECT_EQ(framesOf(board), (Frames{3, 1, 2}));
    EXPECT_FALSE(board.selected());
    EXPECT_FALSE(board.isEmpty(1)) << "a board without an empty frame has no empty tile";
}

TEST(BoardGoal, EveryConditionNeedsOneWholeGroup) {
    // The first condition is met by tiles 1 and 2 showing 5 and 6, or by tile 3 showing 7; the
    // second needs tile 4 to show 8. One whole group is enough for a condition, all conditions
    // must hold, and a goal without conditions is met.
    const BoardGoal goal{.conditions = {{{{1, 5}, {2, 6}}, {{3, 7}}}, {{{4, 8}}}}};
    EXPECT_TRUE(goal.metBy(Frames{5, 6, 0, 8}));
    EXPECT_TRUE(goal.metBy(Frames{0, 0, 7, 8}));
    EXPECT_FALSE(goal.metBy(Frames{5, 0, 0, 8})) << "half a group";
    EXPECT_FALSE(goal.metBy(Frames{5, 6, 7, 0})) << "second condition unmet";
    EXPECT_FALSE(goal.metBy(Frames{5, 6, 7})) << "a tile the board lacks";
    EXPECT_TRUE(BoardGoal{}.metBy(Frames{}));
}

}  // namespace
}  // namespace tessera
