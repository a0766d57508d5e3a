#include "rooms/puzzles/path_grid.h"
#include "rooms/room2/television_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tessera {
namespace {

using Moves = std::vector<Side>;

std::uint64_t keyOf(const PathGrid& grid) {
    std::uint64_t key = 0;
    for (const int frame : grid.frames()) key = key * 3 + (frame == PathGrid::markerFrame ? 0 : frame == PathGrid::emptyFrame ? 1 : 2);
    return key;
}

// Every arrow press that moves something, from every cell the player may select.
struct Found {
    int depth = -1;
    std::vector<Moves> solutions;  // of the shortest length, one per solved grid
};

Found searchShortest(const PathGrid& start) {
    struct Node {
        PathGrid grid;
        Moves moves;
    };
    std::unordered_set<std::uint64_t> seen{keyOf(start)};
    std::vector<Node> level{{start, {}}};
    Found found;
    for (int depth = 0; !level.empty(); ++depth) {
        for (const Node& node : level) {
            if (node.grid.solved()) found.solutions.push_back(node.moves);
        }
        if (!found.solutions.empty()) {
            found.depth = depth;
            return found;
        }
        std::vector<Node> next;
        for (Node& node : level) {
            for (int cell = 1; cell <= node.grid.cellCount(); ++cell) {
                node.grid.select(cell);
                for (const Side side : allSides) {
                    const auto move = node.grid.moveToward(side);
                    if (!move) continue;
                    PathGrid grid = node.grid;
                    grid.apply(*move);
                    if (!seen.insert(keyOf(grid)).second) continue;
                    Moves moves = node.moves;
                    moves.push_back(side);
                    next.push_back({grid, moves});
                }
            }
        }
        level = std::move(next);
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
    EXPECT_TRUE(played({Side::up, Side::up, Side::right, Side::up, Side::up, Side::left, Side::up}).solved());
    EXPECT_FALSE(played({Side::up, Side::up, Side::right, Side::up, Side::up, Side::left}).solved());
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
    PathGrid grid(PathGridLayout{.neighbours = {{1, 1, 7, 1}, {2, 2, 2, 2}}, .start = 1, .goal = 2});
    grid.select(0);
    grid.select(3);
    EXPECT_FALSE(grid.selected());
    grid.select(1);
    EXPECT_FALSE(grid.moveToward(Side::right)) << "a neighbour outside the grid";
    grid.apply({.from = 1, .to = 9, .frame = 1});
    EXPECT_EQ(grid.frameOf(1), PathGrid::markerFrame);
}

}  // namespace
}  // namespace tessera
