#include "rooms/room4/room4.h"

namespace tessera {
namespace {

using F = MyVarFields;

RoomRow hotspots() {
    return {4, "Symbol7_495", true, true,
            {when({&F::book_taken}), when({&F::cutter_taken}), when({&F::key_taken1}),
             when({&F::remote_taken1, &F::remote_taken2}), when({&F::key_taken2})},
            {{"sk", item::brush, &F::brush_taken}}};
}

// The close-ups and room-side pictures, one closeup<Kind> each (see room 1).
std::vector<CloseupEntry> closeups() { return {}; }

}  // namespace

const Room& room4() {
    static const Room room{hotspots(), "room4.json", closeups()};
    return room;
}

}  // namespace tessera
