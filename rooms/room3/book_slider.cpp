/*
 * Supplies the start layout and the goal of a sliding puzzle with seven separate rows of three
 * tiles. Each row starts with one piece, and since no tile neighbours another row, a piece never
 * leaves its own.
 */
#include "rooms/room3/book_slider.h"

namespace tessera {

namespace {

constexpr int rows = 7;
constexpr int empty = 8;

// The middle cell of a row neighbours both outer ones.
std::vector<std::vector<int>> rowNeighbours() {
    std::vector<std::vector<int>> neighbours;
    for (int row = 0; row < rows; ++row) {
        // Row 0 covers tiles 1 to 3 and row 6 covers 19 to 21. The three pushes must keep left,
        // middle, right order, as a list's position is its tile number.
        const int left = 3 * row + 1;
        neighbours.push_back({left + 1});
        neighbours.push_back({left, left + 2});
        neighbours.push_back({left + 1});
    }
    return neighbours;
}

}  // namespace

const TileBoardLayout& bookSlider() {
    static const TileBoardLayout layout{
        .neighbours = rowNeighbours(),
        .startFrames = {empty, empty, 1, empty, 6,     empty, 4, empty, empty, empty, 2,
                        empty, empty, 7, empty, empty, empty, 3, 5,     empty, empty},
        .emptyFrame = empty,
    };
    return layout;
}

// Each entry is a tile and its frame. As a piece has one place at a time, only three choices of
// groups fit together: first, first, first; second, second, first; and third, first, second. All
// three put piece 5 on tile 20 and piece 7 on tile 15.
const BoardGoal& bookSliderGoal() {
    static const BoardGoal goal{.conditions = {
                                    {{{1, 1}, {10, 2}, {16, 3}}, {{7, 4}, {16, 3}}, {{4, 6}, {10, 2}}},
                                    {{{8, 4}, {20, 5}}, {{2, 1}, {11, 2}, {20, 5}}},
                                    {{{6, 6}, {15, 7}}, {{3, 1}, {15, 7}, {18, 3}}},
                                }};
    return goal;
}

}  // namespace tessera
