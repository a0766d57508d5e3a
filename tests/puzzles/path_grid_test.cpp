/*
 * Tests a grid puzzle in which a selected cell's picture moves to a neighbour and leaves a used
 * cell behind. A breadth-first search plays the real grid and pins its shortest solution, while
 * the smaller tests replay fixed arrow presses and inspect single frames. A move takes two steps:
 * moveToward proposes it without changing the grid, and apply carries it out. The search relies on
 * that split to compute a position's key before paying for a copy.
 */
#include "rooms/puzzles/path_grid.h"
#include "rooms/room2/television_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tessera {
namespace {

using Moves = std::vector<Side>;

// Marker 0, empty 1, any other frame 2, so a cell needs one base-3 digit.
int digitOf(int frame) { return frame == PathGrid::markerFrame ? 0 : frame == PathGrid::emptyFrame ? 1 : 2; }

// 3 to the power of n, for n below 32.
std::uint64_t power3(int n) {
    static const std::array<std::uint64_t, 32> powers = [] {
        std::array<std::uint64_t, 32> table{1};
        for (std::size_t k = 1; k < table.size(); ++k) table[k] = table[k - 1] * 3;
        return table;
    }();
    return powers[static_cast<std::size_t>(n)];
}

// A grid's frames as one number, a base-3 digit per cell.
std::uint64_t keyOf(const PathGrid& grid) {
    std::uint64_t key = 0;
    for (int cell = 1; cell <= grid.cellCount(); ++cell) key += digitOf(grid.frameOf(cell)) * power3(cell - 1);
    return key;
}

// The key once `move` is made: its picture on the target, then the cell it left behind.
std::uint64_t keyAfter(std::uint64_t key, const PathGrid::Move& move) {
    // Replaces one digit: the old one is read, subtracted, and the new one added. With key 14 (112
    // in base 3) and place 9 the old digit is 1, and writing 2 gives 14 - 9 + 18 = 23. The order
    // of the two calls below matters when source and target are the same cell: the left-behind
    // frame must win.
    const auto set = [&](int cell, int frame) {
        const std::uint64_t place = power3(cell - 1);
        key = key - ((key / place) % 3) * place + digitOf(frame) * place;
    };
    set(move.to, move.frame);
    set(move.from, PathGrid::leftBehindFrame);
    return key;
}

struct Found {
    // Stays -1 when the search runs out of new grids without finding a solved one.
    int depth = -1;
    std::vector<Moves> solutions;  // of the shortest length, one per solved grid
};

// Breadth first over the grid's frames: every arrow press that moves something,
// from every cell the player may select. A grid is copied only when its frames
// are new; each node keeps the press that led to it and its parent.
Found searchShortest(const PathGrid& start) {
    struct Node {
        PathGrid grid;
        std::size_t parent;
        Side side;
    };
    // The start sits at index 0, which is where pathTo stops climbing, so its side is never read.
    std::vector<Node> nodes{{start, 0, Side::up}};
    std::unordered_set<std::uint64_t> seen{keyOf(start)};
    nodes.reserve(1 << 19);
    seen.reserve(1 << 19);
    const auto pathTo = [&](std::size_t index) {
        Moves moves;
        for (; index != 0; index = nodes[index].parent) moves.insert(moves.begin(), nodes[index].side);
        return moves;
    };
    Found found;
    std::size_t levelBegin = 0;
    for (int depth = 0; levelBegin < nodes.size(); ++depth) {
        // Fixed before the loops because nodes grows while this level is expanded; the additions
        // form the next level.
        const std::size_t levelEnd = nodes.size();
        // The whole level is tested before any of it is expanded, so the solved grids at the
        // shortest depth are all collected and none deeper.
        for (std::size_t k = levelBegin; k < levelEnd; ++k) {
            if (nodes[k].grid.solved()) found.solutions.push_back(pathTo(k));
        }
        if (!found.solutions.empty()) {
            found.depth = depth;
            return found;
        }
        for (std::size_t k = levelBegin; k < levelEnd; ++k) {
            // The key holds frames only. Leaving the selection out is sound because each cell is
            // selected in turn below, and selecting changes no frame.
            const std::uint64_t key = keyOf(nodes[k].grid);
            for (int cell = 1; cell <= nodes[k].grid.cellCount(); ++cell) {
                nodes[k].grid.select(cell);
                for (const Side side : allSides) {
                    const auto move = nodes[k].grid.moveToward(side);
                    // insert marks the grid as seen and tells in the same step whether it was new,
                    // so repeats are dropped before the copy. Nodes are reached by index because
                    // push_back may move them.
                    if (!move || !seen.insert(keyAfter(key, *move)).second) continue;
                    PathGrid next = nodes[k].grid;
                    next.apply(*move);
                    nodes.push_back({std::move(next), k, side});
                }
            }
        }
        levelBegin = levelEnd;
    }
    return found;
}

TEST(PathGridSearch, ShortestSolutionIsTheSevenMovePath) {
    const Found found = searchShortest(PathGrid(televisionGrid()));
    ASSERT_EQ(found.depth, 7);
    const Moves expected{Side::up, Side::up, Side::right, Side::up, Side::up, Side::left, Side::up};
    ASSERT_EQ(found.solutions.size(), 1U);
    EXPECT_EQ(found.solutions.front(), expected);
}

// The grid after pressing arrows with the marker selected.
PathGrid played(const Moves& moves) {
    PathGrid grid(televisionGrid());
    grid.select(televisionGrid().start);
    for (const Side side : moves) {
        // A press that cannot move is skipped and the grid stays as it was. The selection follows
        // the marker, so selecting once is enough.
        const auto move = grid.moveToward(side);
        if (move) grid.apply(*move);
    }
    return grid;
}

TEST(PathGrid, StartsWithTheMarkerAloneAndNothingSelected) {
    const PathGrid grid(televisionGrid());
    EXPECT_FALSE(grid.selected());
    for (int cell = 1; cell <= 20; ++cell) EXPECT_EQ(grid.frameOf(cell), cell == 18 ? 1 : 2) << cell;
}

TEST(PathGrid, MarkerMoveLeavesACellBehindAndCarriesTheSelection) {
    const PathGrid grid = played({Side::up});
    EXPECT_EQ(grid.frameOf(14), PathGrid::markerFrame);
    EXPECT_EQ(grid.frameOf(18), PathGrid::leftBehindFrame);
    EXPECT_EQ(grid.selected(), 14);
    EXPECT_FALSE(grid.solved());
}

TEST(PathGrid, SolvedOnlyWithTheMarkerOnTheTopCell) {
    using enum Side;
    EXPECT_TRUE(played({up, up, right, up, up, left, up}).solved());
    EXPECT_TRUE(played({up, up, right, right, up, up, left, left, up}).solved()) << "a longer way round";
    EXPECT_FALSE(played({up, up, right, up, up, left}).solved());
    EXPECT_FALSE(played({up, up, left, up, up}).solved()) << "a dead end on the left";
}

TEST(PathGrid, NoMoveWithoutSelectionOrEmptyNeighbour) {
    PathGrid grid(televisionGrid());
    for (const Side side : allSides) EXPECT_FALSE(grid.moveToward(side)) << "nothing selected";
    grid.select(18);
    EXPECT_FALSE(grid.moveToward(Side::down)) << "no neighbour below the marker";
    // Cell 19 is a dead end once the marker came from 18.
    const PathGrid dead = played({Side::right});
    EXPECT_EQ(dead.frameOf(19), PathGrid::markerFrame);
    for (const Side side : allSides) EXPECT_FALSE(dead.moveToward(side));
}

TEST(PathGrid, EmptyAndLeftBehindCellsMoveTheirPicture) {
    PathGrid grid(televisionGrid());
    grid.select(1);
    auto move = grid.moveToward(Side::down);
    ASSERT_TRUE(move);
    grid.apply(*move);
    EXPECT_EQ(grid.frameOf(5), PathGrid::emptyFrame);
    EXPECT_EQ(grid.frameOf(1), PathGrid::leftBehindFrame);

    grid.select(5);
    move = grid.moveToward(Side::down);
    ASSERT_TRUE(move);
    grid.apply(*move);
    EXPECT_EQ(grid.frameOf(9), PathGrid::emptyFrame);

    // A left-behind cell carries its frame into an empty neighbour.
    grid.select(5);
    move = grid.moveToward(Side::right);
    ASSERT_TRUE(move);
    grid.apply(*move);
    EXPECT_EQ(grid.frameOf(6), PathGrid::leftBehindFrame);
    EXPECT_EQ(grid.frameOf(5), PathGrid::leftBehindFrame);
}

TEST(PathGrid, EmptyCellTowardASideWithoutNeighbourIsLeftBehind) {
    PathGrid grid(televisionGrid());
    grid.select(15);
    // Cell 15 has nothing on its right, so the move names the same cell as source and target, and
    // what remains is the left-behind frame.
    const auto move = grid.moveToward(Side::right);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->from, 15);
    EXPECT_EQ(move->to, 15);
    grid.apply(*move);
    EXPECT_EQ(grid.frameOf(15), PathGrid::leftBehindFrame);
    EXPECT_FALSE(grid.moveToward(Side::right)) << "it is no longer empty";
}

TEST(PathGrid, ResetRestoresTheStart) {
    PathGrid grid = played({Side::up, Side::up});
    grid.reset();
    EXPECT_EQ(grid.frameOf(18), PathGrid::markerFrame);
    EXPECT_EQ(grid.frameOf(14), PathGrid::emptyFrame);
    EXPECT_FALSE(grid.selected());
}

TEST(PathGrid, BadCellsAndNeighboursAreIgnored) {
    // A two-cell grid, so 7 is no valid neighbour, and the cells 0 and 3 selected below sit just
    // outside the range 1 to 2.
    PathGrid grid(PathGridLayout{.neighbours = {{1, 1, 7, 1}, {2, 2, 2, 2}}, .start = 1, .goal = 2});
    grid.select(0);
    grid.select(3);
    EXPECT_FALSE(grid.selected());
    grid.select(1);
    EXPECT_FALSE(grid.moveToward(Side::right)) << "a neighbour outside the grid";
    // The target 9 is out of range, so the move must be dropped whole: if only the source were
    // written, cell 1 would lose its marker.
    grid.apply({.from = 1, .to = 9, .frame = 1});
    EXPECT_EQ(grid.frameOf(1), PathGrid::markerFrame);
}

}  // namespace
}  // namespace tessera
