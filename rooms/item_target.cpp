#include "rooms/closeup_kinds.h"
#include "mechanics/inventory_bar.h"

namespace tessera {
namespace {

// `w1` takes the row's item. Alone, the item goes at once and the done flag is
// set. As one of a target set, the item's icon hides while the animation runs
// and the item goes with the last hit of the set (or, handing on, at the
// unlock frame, where the parent close-up is told to play).
class ItemTarget : public TemplateClip {
public:
    ItemTarget(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) : TemplateClip(init, play, std::move(spec)) {
        onFrame(1, [this] {
            stop();
            if (!resumeFromRecord()) armTarget("w1", &ItemTarget::w1_fun1);
        });
        addSolveAnimation();
    }

private:
    bool inSet() const { return row().setIndex > 0; }
    bool ownFlagSet() {
        const MyVar* record = myVar();
        return inSet() && record && spec().numbered.isSet(*record, row().setIndex);
    }

    void w1_fun1() {
        if (!itemSelected()) return;
        disarmTarget("w1", &ItemTarget::w1_fun1);
        PlayContext& game = play();
        if (inSet()) {
            hit(game);
        } else {
            raise(game.record(), spec().done);
            game.bar().coomonremo();
        }
        gotoAndPlay(solveStartFrame());
    }

    void hit(PlayContext& game) {
        if (Clip* icon = game.bar().icon(row().item)) icon->setVisible(false);
        spec().numbered.raise(game.record(), row().setIndex);
        if (row().completion == Completion::handOn || !spec().numbered.allSet(game.record())) return;
        raise(game.record(), spec().done);
        game.bar().coomonremo();
    }

    void completeAt(Completion completion) override {
        PlayContext* game = this->game();
        if (inSet() && game) {
            if (Clip* icon = game->bar().icon(row().item)) icon->setVisible(true);
            game->bar().prev();
            if (completion == Completion::handOn) return handOn(*game);
        }
        TemplateClip::completeAt(completion);
    }

    void handOn(PlayContext& game) {
        if (!spec().numbered.allSet(game.record())) return;
        game.bar().coomonremo();
        raise(game.record(), spec().done);
        if (Clip* closeup = parent()) closeup->gotoAndPlay(2);
    }

    // A set member resumes on its own flag; the set's done flag is its parent's.
    bool resumeFromRecord() {
        if (!inSet()) return TemplateClip::resumeFromRecord();
        if (!ownFlagSet()) return false;
        gotoAndStop(solvedFrame());
        return true;
    }
};

}  // namespace

ClipPtr makeItemTarget(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) {
    return std::make_shared<ItemTarget>(init, play, std::move(spec));
}

}  // namespace tessera
