#include "rooms/room5/room5.h"

namespace tessera {
namespace {

using F = MyVarFields;

RoomRow hotspots() {
    return {5, "Symbol9_527", true, true,
            {when({&F::can_taken}), when({&F::fruits_used}), when({&F::carrot_taken}), when({&F::can_taken1}),
             when({&F::plate_taken}), when({&F::key_hitted2})},
            {{"sk", item::fork, &F::fork_taken}}};
}

// The close-ups and room-side pictures, one closeup<Kind> each (see room 1).
std::vector<CloseupEntry> closeups() { return {}; }

}  // namespace

const Room& room5() {
    static const Room room{hotspots(), "room5.json", closeups()};
    return room;
}

}  // namespace tessera
