#pragma once

#include "platform/geometry.h"

namespace tessera {

// The player's screen: the stage on top and, below it, a strip of its own for
// the banner, so that an ad never covers a control. Overlays draw and take
// touches in screen units, which are the stage's own wherever the stage is.
struct ScreenLayout {
    double width = 800;
    double stageHeight = 480;
    double stripHeight = 50;

    double height() const { return stageHeight + stripHeight; }
    Rect whole() const { return {0, 0, width, height()}; }
    Rect stage() const { return {0, 0, width, stageHeight}; }
    Rect strip() const { return {0, stageHeight, width, stripHeight}; }
};

}  // namespace tessera
