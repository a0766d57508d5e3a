#include "mechanics/pickup.h"

#include "platform/clip.h"
#include "shell/main_timeline.h"

namespace tessera {

void armPickup(Clip* pickup, bool& takenFlag, int item) {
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
    pickup->addListener(TouchType::press, key, [pickup, &takenFlag, item, key](const TouchEvent&) {
        takenFlag = true;
        pickup->setVisible(false);
        pickup->setMouseEnabled(false);
        pickup->removeListener(TouchType::press, key);
        mainTimeline(*pickup).inventory.subtakeInv(item);
    });
}

}  // namespace tessera
