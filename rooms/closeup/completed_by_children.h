#pragma once

#include "rooms/closeup/template_clip.h"

namespace tessera {

struct CompletedByChildrenParams {
    FlagList members{};  // without a done flag: the board is complete once all of these are set
};

// The parent of a target set: no target of its own. The last member hands on
// (plays it from frame 2) or runs its `calls`, which shows its solved frame;
// a board without a solve animation rests there at once when it is shown
// complete.
class CompletedByChildren : public KindClip<CompletedByChildrenParams> {
public:
    using Params = CompletedByChildrenParams;
    static constexpr std::string_view kindName = "completed by children";

    CompletedByChildren(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] {
            stop();
            if (!resumeFromRecord() && complete()) gotoAndStop(solvedFrame());
        });
        if (hasSolveAnimation()) {
            addSolveAnimation();
        } else {
            addSolvedFrame();
        }
    }

    void calls() { gotoAndStop(solvedFrame()); }

private:
    bool complete() {
        const MyVar* record = myVar();
        return record && !row().done && !params().members.empty() && params().members.allSet(*record);
    }
};

}  // namespace tessera
