/*
 * Stops on a tap target that leads to frame 2 and its pickups; a look already recorded skips the
 * tap.
 */
#include "rooms/closeup/look_closer.h"

namespace tessera {

LookCloser::LookCloser(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
    onFrame(1, [this] {
        stop();
        if (!resumeLookCloser(params().looked)) armTarget("w1", &LookCloser::w1_clk);
    });
    onFrame(2, [this] {
        stop();
        armPickups();
    });
}

void LookCloser::w1_clk() {
    disarmTarget("w1", &LookCloser::w1_clk);
    lookCloser(params().looked);
}

}  // namespace tessera
