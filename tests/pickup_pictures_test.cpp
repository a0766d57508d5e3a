#include "rooms/closeup/item_target.h"
#include "rooms/examine_panel/examine_panel.h"
#include "rooms/room_list.h"
#include "support/closeup_art_checks.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

namespace tessera {
namespace {

// Every picture a symbol draws, its own and its children's, on any frame.
void collectPictures(const Symbol& symbol, std::set<std::string>& into) {
    for (const Look& look : symbol.looks) {
        if (!look.picture.empty()) into.insert(look.picture);
    }
    for (const ChildPlacement& child : symbol.children) collectPictures(testing::symbolOf(child.symbol), into);
}

bool isItemPicture(const std::string& picture) { return picture.starts_with("art/items/"); }

// The item's own picture on frame `item` of the flyer, the one that flies into the bar.
std::string flyerPicture(int item) {
    for (const Look& look : testing::symbolOf("ItemFlyer").looks) {
        if (isItemPicture(look.picture) && look.frames.contains(item)) return look.picture;
    }
    return {};
}

const ChildPlacement* childNamed(const Symbol& symbol, std::string_view name) {
    for (const ChildPlacement& child : symbol.children) {
        if (child.name == name) return &child;
    }
    return nullptr;
}

// What a player taps in a close-up is what lands in the bar: a gold key in the
// lock does not turn into a silver one on the way.
TEST(PickupPictures, EveryCloseupPickupShowsTheItemItGives) {
    for (const Room* room : rooms()) {
        for (const CloseupEntry& entry : room->closeups) {
            for (const PickupRow& pickup : entry.row().pickups) {
                if (pickup.item == 0) continue;
                SCOPED_TRACE(std::string(entry.symbol()) + "." + std::string(pickup.child));
                const ChildPlacement* child = childNamed(testing::symbolOf(entry), pickup.child);
                ASSERT_NE(child, nullptr);
                std::set<std::string> drawn;
                collectPictures(testing::symbolOf(child->symbol), drawn);
                const std::string expected = flyerPicture(pickup.item);
                ASSERT_FALSE(expected.empty()) << "item " << pickup.item;
                EXPECT_TRUE(drawn.contains(expected)) << "item " << pickup.item << " flies in as " << expected;
            }
        }
    }
}

// Each item's picture that moves over a symbol's frames.
std::set<std::string> movingItemPictures(const Symbol& symbol) {
    std::set<std::string> moving;
    for (const Look& look : symbol.looks) {
        if (look.motion && isItemPicture(look.picture)) moving.insert(look.picture);
    }
    return moving;
}

// A solve may move what it takes or what its room (or the panel) gives: a
// picture on a wall can drop a piece that its room-side picture holds.
void expectToolsAreTheItemsTaken(std::span<const CloseupEntry> entries) {
    std::set<std::string> given;
    for (const CloseupEntry& entry : entries) {
        for (const PickupRow& pickup : entry.row().pickups) given.insert(flyerPicture(pickup.item));
    }
    for (const CloseupEntry& entry : entries) {
        const ItemTargetParams* target = entry.paramsOf<ItemTarget>();
        if (!target || target->item == 0) continue;
        SCOPED_TRACE(std::string(entry.symbol()));
        std::set<std::string> inPlay = given;
        inPlay.insert(flyerPicture(target->item));
        for (const std::string& moving : movingItemPictures(testing::symbolOf(entry))) {
            EXPECT_TRUE(inPlay.contains(moving)) << moving << " moves, item " << target->item << " is taken";
        }
    }
}

// An item that moves in a solve animation is one the player used or is given:
// the scissors open the letter, not a knife.
TEST(PickupPictures, AnItemMovingInASolveIsOneTakenOrGiven) {
    for (const Room* room : rooms()) expectToolsAreTheItemsTaken(room->closeups);
    expectToolsAreTheItemsTaken(examinePanelCloseups());
}

}  // namespace
}  // namespace tessera
