#include "rooms/room3/room3.h"

namespace tessera {
namespace {

using F = MyVarFields;

RoomRow hotspots() {
    return {3, "Symbol5_442", true, true,
            {when({&F::roll_taken}), when({&F::span_taken}), when({&F::eggs_used}),
             when({&F::round_taken1, &F::round_taken2}), when({&F::crowbar_taken})},
            {}};
}

// The close-ups and room-side pictures, one closeup<Kind> each (see room 1).
std::vector<CloseupEntry> closeups() { return {}; }

}  // namespace

const Room& room3() {
    static const Room room{hotspots(), "room3.json", closeups()};
    return room;
}

}  // namespace tessera
