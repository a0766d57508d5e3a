#pragma once

#include "rooms/puzzles/tile_board.h"

namespace tessera {

// The book's seven rows of three cells, one piece per row sliding along it.
const TileBoardLayout& bookSlider();
const BoardGoal& bookSliderGoal();

}  // namespace tessera
