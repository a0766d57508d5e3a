#pragma once

#include "rooms/closeup/template_clip.h"

namespace tessera {

struct SlotBoardParams {
    int item = 0;            // the counted item placed
    FlagSeries slots{};      // one flag per slot
    bool ownFrames = false;  // the board shows k placed pieces on its own frame k+1, not on `bb`
    bool lookFirst = false;  // `w1` on frame 1 only looks; the board is frame 2
};

// A counted item placed one piece per tap on `w1`, one slot flag per piece.
// `bb` shows k placed pieces on its frame k+1; the slot markers `c1`.. hide as
// their slots fill. The last slot completes the board: the solved frame at
// once, or the solve animation when the row gives one.
class SlotBoard : public KindClip<SlotBoardParams> {
public:
    using Params = SlotBoardParams;
    static constexpr std::string_view kindName = "slot board";
    static ArtNeeds art(const CloseupRow&, const Params& params) {
        ArtNeeds needs{.placed = {{"w1", 1}}};
        for (int frame = 2; params.ownFrames && frame <= seriesLength(params.slots); ++frame)
            needs.placed.push_back({"w1", frame});
        if (params.lookFirst) needs.placed.push_back({"w1", 2});
        return needs;
    }
    static void check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems);

    SlotBoard(const ClipInit& init, PlayContext& play, const Data& data);

private:
    int slots() const { return seriesLength(params().slots); }
    void showBoard(void (SlotBoard::*target)());
    void showPlaced(int placed);
    void Click_Fun();
    void w1_fun1();
};

}  // namespace tessera
