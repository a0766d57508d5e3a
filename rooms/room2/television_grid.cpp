#include "rooms/room2/television_grid.h"

namespace tessera {

// Left, up, right, down per cell; a cell's own number is no neighbour.
const PathGridLayout& televisionGrid() {
    static const PathGridLayout layout{
        .neighbours =
            {
                {1, 1, 1, 5},     {2, 20, 3, 2},    {2, 3, 4, 7},     {3, 4, 4, 8},     {5, 1, 6, 9},
                {5, 6, 6, 10},    {7, 3, 8, 12},    {7, 4, 8, 13},    {9, 5, 10, 9},    {9, 6, 11, 10},
                {10, 11, 12, 14}, {11, 7, 13, 12},  {12, 8, 13, 15},  {14, 11, 14, 18}, {15, 13, 15, 15},
                {16, 16, 17, 16}, {16, 17, 18, 17}, {17, 14, 19, 18}, {18, 19, 19, 19}, {20, 20, 20, 2},
            },
        .start = 18,
        .goal = 20,
    };
    return layout;
}

}  // namespace tessera
