#pragma once

#include "mechanics/room_row.h"
#include "rooms/closeup/closeup_entry.h"

#include <string_view>
#include <vector>

namespace tessera {

// Everything one room is: its view's hotspot table, its close-ups and room-side
// pictures, and the library file that holds its art. Each room folder gives one.
struct Room {
    RoomRow hotspots;
    std::string_view artFile;  // under assets/library
    std::vector<CloseupEntry> closeups;
};

}  // namespace tessera
