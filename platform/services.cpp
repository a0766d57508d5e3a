/*
 * Drawing runs through the overlay list forwards and touches run through it backwards, so the
 * overlay drawn last is asked first.
 */
#include "platform/services.h"

namespace tessera {

bool overlaysTakeTouch(const Services& services, Point stagePoint) {
    for (auto it = services.overlays.rbegin(); it != services.overlays.rend(); ++it) {
        if ((*it)->takeTouch(stagePoint)) return true;
    }
    return false;
}

void drawOverlays(const Services& services, DrawList& out) {
    for (const Overlay* overlay : services.overlays) overlay->drawInto(out);
}

}  // namespace tessera
