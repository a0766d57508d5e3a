/*
 * Gathers the rooms into one table, which both the lookup by view symbol and the registration
 * walk. The first call to rooms builds every Room, and later calls reuse them.
 */
#include "rooms/room_list.h"

#include "mechanics/room_navigation.h"
#include "rooms/room1/room1.h"
#include "rooms/room2/room2.h"
#include "rooms/room3/room3.h"
#include "rooms/room4/room4.h"
#include "rooms/room5/room5.h"
#include "rooms/room6/room6.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace tessera {

std::span<const Room* const> rooms() {
    // The array is static because the returned span only points into it.
    static const std::array<const Room*, 6> all = {&room1(), &room2(), &room3(), &room4(), &room5(), &room6()};
    return all;
}

const Room* roomForView(std::string_view viewSymbol) {
    const auto list = rooms();
    const auto found = std::ranges::find(list, viewSymbol, [](const Room* room) { return room->hotspots.viewSymbol; });
    return found == list.end() ? nullptr : *found;
}

void registerRooms(ClipRegistry& registry, PlayContext& play) {
    registerRoomWrapper(registry, play);
    for (const Room* room : rooms()) {
        registerRoomView(registry, play, room->hotspots);
        // A reported problem does not end the loop, so the remaining rooms are still registered.
        for (const std::string& problem : registerCloseups(registry, play, room->closeups)) {
            std::cerr << "room " << room->hotspots.room << ": " << problem << '\n';
        }
    }
}

}  // namespace tessera
