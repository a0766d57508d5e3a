#pragma once

#include "rooms/closeup/template_clip.h"

namespace tessera {

// What happens at the unlock frame of an item target's solve animation.
enum class Completion {
    stay,        // rest on the solved frame, pickups armed
    close,       // the room view closes the close-up (`endFun`)
    handOn,      // a target set member: the last hit plays its parent close-up from frame 2
    callParent,  // a target set member: once all are hit, its parent close-up's `calls`
};

struct ItemTargetParams {
    int item = 0;  // the item `w1` takes
    Completion completion = Completion::stay;
    FlagList set{};         // a target set's flags, one per member
    int setIndex = 0;       // this member's own number in `set`, from 1; 0 alone
    Flag looked = nullptr;  // a look first: `w1` on frame 1 sets it and shows frame 2, which takes the item
};

// `w1` takes the row's item. Alone, the item goes at once and the done flag is
// set. As one of a target set, the item's icon hides while the animation runs
// and the item goes with the last hit of the set (or, handing on, at the
// unlock frame, where the parent close-up is told to play or its `calls` runs).
// With a step flag the close-up wants a look first: `w1` on frame 1 sets it and
// shows frame 2, where `w1` takes the item.
class ItemTarget : public KindClip<ItemTargetParams> {
public:
    using Params = ItemTargetParams;
    static constexpr std::string_view kindName = "item target";
    static ArtNeeds art(const CloseupRow&, const Params& params) {
        ArtNeeds needs{.placed = {{"w1", 1}}};
        if (params.looked) needs.placed.push_back({"w1", 2});
        return needs;
    }
    static void check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems);

    ItemTarget(const ClipInit& init, PlayContext& play, const Data& data);

private:
    bool inSet() const { return params().setIndex > 0; }
    void Click_Fun();
    void callParent(PlayContext& game);
    bool ownFlagSet();
    void w1_fun1();
    void hit(PlayContext& game);
    void completeAtUnlock();
    void handOn(PlayContext& game);
    bool resumeFromRecord();
};

}  // namespace tessera
