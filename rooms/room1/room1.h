#pragma once

#include "rooms/room.h"

namespace tessera {

// Room 1: the board and its dial lock, the watering places, the door into room 2.
const Room& room1();

}  // namespace tessera
