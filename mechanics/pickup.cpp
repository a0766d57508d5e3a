#include "mechanics/pickup.h"

#include "mechanics/item_catalogue.h"
#include "platform/clip.h"
#include "shell/main_timeline.h"

namespace tessera {
namespace {

void takePickup(Clip& pickup, bool& takenFlag, int item) {
    InventoryBar& bar = mainTimeline(pickup).inventory;
    if (isCounted(item)) {
        bar.countedPickup(item, takenFlag, pickup);
    } else {
        takenFlag = true;
        pickup.setVisible(false);
        bar.subtakeInv(item);
    }
}

}  // namespace

void armPickup(Clip* pickup, bool& takenFlag, int item, std::function<void()> taken) {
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
    pickup->addListener(TouchType::press, key, [pickup, &takenFlag, item, key, taken](const TouchEvent&) {
        pickup->removeListener(TouchType::press, key);
        pickup->setHandCursor(false);
        pickup->setMouseEnabled(false);
        takePickup(*pickup, takenFlag, item);
        if (taken) taken();
    });
}

}  // namespace tessera
