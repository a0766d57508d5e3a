#pragma once

#include "rooms/room.h"

namespace tessera {

// Room 5: its hotspots, close-ups and art file.
const Room& room5();

}  // namespace tessera
