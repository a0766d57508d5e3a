#pragma once

#include "rooms/room.h"

namespace tessera {

// Room 3: its hotspots, close-ups and art file.
const Room& room3();

}  // namespace tessera
