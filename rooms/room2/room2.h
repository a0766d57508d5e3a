#pragma once

#include "rooms/room.h"

namespace tessera {

// Room 2: its hotspots, close-ups and art file.
const Room& room2();

}  // namespace tessera
