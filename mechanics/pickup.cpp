/*
 * Turns a clip into something the player can pick up once. The taken flag decides between a
 * hidden, inert clip and an armed one, and the press then leads through takePickup() to the bar,
 * where counted and single items part ways.
 */
#include "mechanics/pickup.h"

#include "mechanics/inventory_bar.h"
#include "mechanics/item_catalogue.h"
#include "mechanics/play_context.h"
#include "platform/clip.h"

namespace tessera {
namespace {

void takePickup(InventoryBar& bar, Clip& pickup, bool& takenFlag, int item) {
    if (isCounted(item)) {
        bar.countedPickup(item, takenFlag, pickup);
    } else {
        takenFlag = true;
        pickup.setVisible(false);
        bar.subtakeInv(item);
    }
}

}  // namespace

void armPickup(PlayContext& play, Clip* pickup, bool& takenFlag, int item, std::function<void()> taken) {
    if (!pickup) return;
    const ListenerKey key = ListenerKey::named(pickup, "pickup");
    if (takenFlag) {
        pickup->setVisible(false);
        pickup->setMouseEnabled(false);
        pickup->removeListener(TouchType::press, key);
        return;
    }
    pickup->setMouseEnabled(true);
    pickup->setHandCursor(true);
    // The listener holds the flag by reference and the clip by bare pointer, so both must outlive
    // it.
    pickup->addListener(TouchType::press, key, [&play, pickup, &takenFlag, item, key, taken](const TouchEvent&) {
        // Disarming comes first, so a second press cannot carry the item in twice.
        pickup->removeListener(TouchType::press, key);
        pickup->setHandCursor(false);
        pickup->setMouseEnabled(false);
        takePickup(play.bar(), *pickup, takenFlag, item);
        if (taken) taken();
    });
}

}  // namespace tessera
