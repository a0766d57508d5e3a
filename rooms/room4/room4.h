#pragma once

#include "rooms/puzzles/tile_board.h"
#include "rooms/room.h"

#include <array>

namespace tessera {

// The water lock's dial angles, in degrees, for tap counts 1 to 9.
inline constexpr std::array<double, 9> waterDialAngles = {38, 70, 108, 142, 180, 227, -88, -45, 0};

// The tile swap's nine tiles: start frames and the cross of neighbours.
const TileBoardLayout& tileCross();

// Room 4: its hotspots, close-ups and art file.
const Room& room4();

}  // namespace tessera
