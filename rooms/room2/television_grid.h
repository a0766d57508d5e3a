#pragma once

#include "rooms/puzzles/path_grid.h"

namespace tessera {

// The television's twenty cells: the marker starts at the bottom and must
// reach the top cell.
const PathGridLayout& televisionGrid();

}  // namespace tessera
