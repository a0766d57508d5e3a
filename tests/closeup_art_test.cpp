#include "rooms/closeup/room_picture.h"
#include "rooms/room_list.h"
#include "support/closeup_art_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tessera {
namespace {

bool isPickup(const CloseupRow& row, const std::string& child) {
    return std::ranges::any_of(row.pickups, [&](const PickupRow& pickup) { return pickup.child == child; });
}

// Once solved, and once what it gave is taken, a close-up still shows the
// place it is a close-up of: its last frame draws more than the backdrop it
// stands on throughout, and more than its pickups.
TEST(CloseupArt, EverySolvedCloseUpStillShowsItsPlace) {
    for (const Room* room : rooms()) {
        for (const CloseupEntry& entry : room->closeups) {
            if (entry.paramsOf<RoomPicture>()) continue;
            const Symbol& art = testing::symbolOf(entry);
            const int last = art.frameCount;
            const Rect whole{0, 0, art.width, art.height};
            const auto backdrop = [&](const Look& look) {
                return look.box == whole && look.frames.first == 1 && look.frames.last >= last;
            };
            const bool looks = std::ranges::any_of(
                art.looks, [&](const Look& look) { return look.frames.contains(last) && !backdrop(look); });
            const bool children = std::ranges::any_of(art.children, [&](const ChildPlacement& child) {
                return child.frames.contains(last) && !isPickup(entry.row(), child.name);
            });
            EXPECT_TRUE(looks || children) << entry.symbol() << ": frame " << last << " shows only its backdrop";
        }
    }
}

}  // namespace
}  // namespace tessera
