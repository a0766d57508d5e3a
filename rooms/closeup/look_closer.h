#pragma once

#include "rooms/closeup/template_clip.h"

namespace tessera {

struct LookCloserParams {
    Flag looked = nullptr;  // the step flag: once set, frame 1 opens on frame 2 directly
};

// `w1` with or without an item moves to the stopped view on frame 2, which arms
// the pickups standing there.
class LookCloser : public KindClip<LookCloserParams> {
public:
    using Params = LookCloserParams;
    static constexpr std::string_view kindName = "look closer";
    static ArtNeeds art(const CloseupRow&, const Params&) { return {.placed = {{"w1", 1}}}; }

    LookCloser(const ClipInit& init, PlayContext& play, const Data& data);

private:
    void w1_clk();
};

}  // namespace tessera
