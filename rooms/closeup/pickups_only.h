#pragma once

#include "rooms/closeup/template_clip.h"

namespace tessera {

struct PickupsOnlyParams {};

// Frame 1 holds only pickups, and sets the clue flag it shows, if any.
class PickupsOnly : public KindClip<PickupsOnlyParams> {
public:
    using Params = PickupsOnlyParams;
    static constexpr std::string_view kindName = "pickups only";
    static ArtNeeds art(const CloseupRow&, const Params&) { return {.pickupFrame = 1}; }

    PickupsOnly(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] {
            stop();
            if (MyVar* record = myVar()) raise(*record, row().shows);
            armPickups();
        });
    }
};

}  // namespace tessera
