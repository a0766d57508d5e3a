#pragma once

#include "rooms/closeup/template_clip.h"

namespace tessera {

struct CompletedByChildrenParams {};

// The parent of a target set that hands on: no target of its own; the last
// member plays it from frame 2.
class CompletedByChildren : public KindClip<CompletedByChildrenParams> {
public:
    using Params = CompletedByChildrenParams;
    static constexpr std::string_view kindName = "completed by children";

    CompletedByChildren(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] {
            stop();
            resumeFromRecord();
        });
        addSolveAnimation();
    }
};

}  // namespace tessera
