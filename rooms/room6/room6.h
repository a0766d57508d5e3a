#pragma once

#include "rooms/room.h"

namespace tessera {

// Room 6: its hotspots, close-ups and art file.
const Room& room6();

}  // namespace tessera
