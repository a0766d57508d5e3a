#pragma once

#include "platform/clip.h"

namespace tessera {

// Art laid over a screen that takes no touch itself nor through its children,
// so every touch goes on to what lies beneath (`qwDS`, the countdown holder).
class PassThroughOverlay : public Clip {
public:
    explicit PassThroughOverlay(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] {
            setMouseEnabled(false);
            setMouseChildren(false);
        });
    }
};

}  // namespace tessera
