/*
 * Lets a target take one inventory item, records that, and decides what follows once the animation
 * unlocks. The frame scripts read the record and either resume or arm w1; a tap with the right
 * item raises flags and plays the solve animation, whose unlock frame reaches completeAtUnlock.
 * Members of a set share its flags, so the last one hit finishes the job for the whole set.
 */
#include "rooms/closeup/item_target.h"

#include "mechanics/inventory_bar.h"
#include "rooms/closeup/closeup_entry.h"
#include "rooms/closeup/completed_by_children.h"

namespace tessera {

void ItemTarget::check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems) {
    checkItem(row, params.item, problems);
}

ItemTarget::ItemTarget(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
    onFrame(1, [this] {
        stop();
        // With a step flag, frame 1 arms only the look; the item target waits for frame 2.
        if (params().looked) {
            if (!resumeLookCloser(params().looked)) armTarget("w1", &ItemTarget::Click_Fun);
        } else if (!resumeFromRecord()) {
            armTarget("w1", &ItemTarget::w1_fun1);
        }
    });
    if (params().looked) {
        onFrame(2, [this] {
            stop();
            if (!resumeFromRecord()) armTarget("w1", &ItemTarget::w1_fun1);
        });
    }
    addSolveAnimation([this] { completeAtUnlock(); });
}

void ItemTarget::Click_Fun() {
    disarmTarget("w1", &ItemTarget::Click_Fun);
    lookCloser(params().looked);
}

bool ItemTarget::ownFlagSet() {
    const MyVar* record = myVar();
    return inSet() && record && params().set.isSet(*record, params().setIndex);
}

void ItemTarget::w1_fun1() {
    // Returning before the disarm keeps the target live after a tap without the right item.
    if (!itemSelected(params().item)) return;
    disarmTarget("w1", &ItemTarget::w1_fun1);
    PlayContext& game = play();
    if (inSet()) {
        hit(game);
    } else {
        raise(game.record(), row().done);
        game.bar().coomonremo();
    }
    gotoAndPlay(solveStartFrame());
}

void ItemTarget::hit(PlayContext& game) {
    if (Clip* icon = game.bar().icon(params().item)) icon->setVisible(false);
    params().set.raise(game.record(), params().setIndex);
    // The member's own flag is raised first so the last hit counts itself: with three members, the
    // first two hits stop here and the third goes on. With handOn even the last hit stops here and
    // finishes at the unlock frame.
    if (params().completion == Completion::handOn || !params().set.allSet(game.record())) return;
    raise(game.record(), row().done);
    game.bar().coomonremo();
}

void ItemTarget::completeAtUnlock() {
    PlayContext* game = this->game();
    if (inSet() && game) {
        if (Clip* icon = game->bar().icon(params().item)) icon->setVisible(true);
        game->bar().prev();
        if (params().completion == Completion::handOn) return handOn(*game);
        if (params().completion == Completion::callParent) return callParent(*game);
    }
    if (params().completion == Completion::close) closeCloseup();
}

void ItemTarget::handOn(PlayContext& game) {
    if (!params().set.allSet(game.record())) return;
    game.bar().coomonremo();
    raise(game.record(), row().done);
    if (Clip* closeup = parent()) closeup->gotoAndPlay(2);
}

void ItemTarget::callParent(PlayContext& game) {
    if (!params().set.allSet(game.record())) return;
    // The cast gives null when the parent is absent or of another kind, and then nothing is
    // called.
    if (auto* board = dynamic_cast<CompletedByChildren*>(parent())) board->calls();
}

// A set member resumes on its own flag; the set's done flag is its parent's.
bool ItemTarget::resumeFromRecord() {
    if (!inSet()) return TemplateClip::resumeFromRecord();
    if (!ownFlagSet()) return false;
    gotoAndStop(solvedFrame());
    return true;
}

}  // namespace tessera
