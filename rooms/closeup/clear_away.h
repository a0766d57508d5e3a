#pragma once

#include "rooms/closeup/template_clip.h"

#include <string>

namespace tessera {

struct ClearAwayParams {
    int pieces = 0;  // `d1`..`dN` on frame 1
};

// A pile of pieces on frame 1, each tapped away in turn, no item, no
// animation. The count starts at 1 on every showing and the pile opens when it
// reaches N, so the piece before the last uncovers the solved frame and its
// pickup. Pieces moved on an earlier visit are back on the next.
class ClearAway : public KindClip<ClearAwayParams> {
public:
    using Params = ClearAwayParams;
    static constexpr std::string_view kindName = "clear away";
    static ArtNeeds art(const CloseupRow&, const Params& params) {
        ArtNeeds needs;
        for (int k = 1; k <= params.pieces; ++k) needs.placed.push_back({"d" + std::to_string(k), 1});
        return needs;
    }

    ClearAway(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] {
            stop();
            count_ = 1;
            if (!resumeFromRecord()) armNumbered(params().pieces, &ClearAway::moveAway);
        });
        addSolvedFrame();
    }

private:
    void moveAway(const TouchEvent& tap) {
        if (numberOf(tap.currentTarget, params().pieces) == 0) return;
        Clip& piece = *tap.currentTarget;
        piece.setVisible(false);
        disarmNumbered(piece, &ClearAway::moveAway);
        if (++count_ < params().pieces) return;
        raise(*myVar(), row().done);
        gotoAndStop(solvedFrame());
    }

    int count_ = 1;
};

}  // namespace tessera
