/*
 * Works out the art a room-side picture needs and builds the plain entry, whose pickups are
 * switched to not live before the row is handed on.
 */
#include "rooms/closeup/room_picture.h"

namespace tessera {

// A row with no done flag whose first resume step is on frame 5 needs its pickups on frame 5; with
// a done flag, or no steps, it is frame 3.
ArtNeeds RoomPicture::art(const CloseupRow& row, const Params& params) {
    // Without a done flag the latest step's frame shows the pickups.
    const int pickupFrame = row.done || row.resume.empty() ? doneFrame : row.resume.front().frame.number();
    ArtNeeds needs{.pickupFrame = pickupFrame, .frameCount = params.frames};
    if (params.exit == RoomExit::tapToLabel) {
        needs.placed.push_back({"w1", doneFrame});
        needs.absent.push_back({"w1", 1});
    }
    return needs;
}

std::vector<PickupRow> inert(std::vector<PickupRow> pickups) {
    for (PickupRow& pickup : pickups) pickup.live = false;
    return pickups;
}

CloseupEntry picture(std::string_view symbol, Flag done, std::vector<PickupRow> pickups) {
    CloseupRow row;
    row.symbol = symbol;
    row.done = done;
    row.pickups = inert(std::move(pickups));
    return closeup<RoomPicture>(std::move(row));
}

}  // namespace tessera
