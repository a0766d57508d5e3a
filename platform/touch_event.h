#pragma once

#include "platform/geometry.h"

namespace tessera {

class Clip;

enum class TouchType { press, release, tap };

// What a touch handler receives. The clips named here stay alive for the call.
struct TouchEvent {
    TouchType type = TouchType::tap;
    Clip* target = nullptr;         // the clip the touch landed on
    Clip* currentTarget = nullptr;  // the clip whose listener runs (target or an ancestor)
    Point stage;                    // stage coordinates of the touch point
};

}  // namespace tessera
