#pragma once

#include "rooms/room.h"

#include <span>
#include <string_view>

namespace tessera {

class ClipRegistry;
class PlayContext;

// The six rooms in walking order, room 1 first: the one table the game reads.
std::span<const Room* const> rooms();
// The room whose view is that symbol, or null.
const Room* roomForView(std::string_view viewSymbol);

// Binds the room wrapper and every room's view and close-ups; a close-up the
// record or the catalogue cannot back is reported on stderr and stays a picture.
void registerRooms(ClipRegistry& registry, PlayContext& play);

}  // namespace tessera
