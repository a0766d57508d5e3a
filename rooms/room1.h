#pragma once

#include "rooms/closeup_row.h"

#include <span>

namespace tessera {

class ClipRegistry;
class PlayContext;

// Room 1's close-ups and room-side pictures, one row each.
std::span<const CloseupRow> room1Closeups();

// Binds room 1's rows; a row the record cannot back is reported on stderr and
// stays a plain picture.
void registerRoom1(ClipRegistry& registry, PlayContext& play);

}  // namespace tessera
