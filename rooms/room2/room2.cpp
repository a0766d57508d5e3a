#include "rooms/room2/room2.h"

namespace tessera {
namespace {

using F = MyVarFields;

RoomRow hotspots() {
    return {2, "Symbol3_399", true, true,
            {when({&F::knife_taken}), when({&F::tv_used}), when({&F::paper_taken4}), when({&F::speaker_taken}),
             when({&F::pizcut_taken})},
            {{"sk", item::scissors, &F::scissor_taken}}};
}

// The close-ups and room-side pictures, one closeup<Kind> each (see room 1).
std::vector<CloseupEntry> closeups() { return {}; }

}  // namespace

const Room& room2() {
    static const Room room{hotspots(), "room2.json", closeups()};
    return room;
}

}  // namespace tessera
