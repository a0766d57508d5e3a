#pragma once

#include "rooms/room.h"

namespace tessera {

// Room 4: its hotspots, close-ups and art file.
const Room& room4();

}  // namespace tessera
