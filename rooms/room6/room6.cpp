#include "rooms/room6/room6.h"

namespace tessera {
namespace {

using F = MyVarFields;

RoomRow hotspots() {
    return {6, "Symbol11_573", true, false,
            {when({&F::round_taken3, &F::round_taken4, &F::round_taken5}), when({&F::colours_used}),
             when({&F::level_used}), when({&F::letter_taken, &F::screw_taken})},
            {{"sk", item::blade, &F::blade_taken}}};
}

// The close-ups and room-side pictures, one closeup<Kind> each (see room 1).
std::vector<CloseupEntry> closeups() { return {}; }

}  // namespace

const Room& room6() {
    static const Room room{hotspots(), "room6.json", closeups()};
    return room;
}

}  // namespace tessera
