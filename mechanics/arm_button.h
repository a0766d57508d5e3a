#pragma once

#include "platform/clip.h"

namespace tessera {

// Arms a control of the screens: its handler for the touch, and the hand that a
// pointer shows over it. A control the current frame lacks is skipped.
template <class Owner, class Method>
void armButton(Clip* button, TouchType type, Owner* owner, Method method) {
    if (!button) return;
    button->setHandCursor(true);
    button->addListener(type, owner, method);
}

}  // namespace tessera
