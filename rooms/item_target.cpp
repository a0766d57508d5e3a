#include "rooms/closeup_kinds.h"
#include "shell/main_timeline.h"

namespace tessera {
namespace {

// `w1` takes the row's item. Alone, the item goes at once and the done flag is
// set. As one of a target set, the item's icon hides while the animation runs
// and the item goes with the last hit of the set (or, handing on, at the
// unlock frame, where the parent close-up is told to play).
class ItemTarget : public TemplateClip {
public:
    ItemTarget(const ClipInit& init, CloseupSpecPtr spec) : TemplateClip(init, std::move(spec)) {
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
        Ads& game = *main();
        if (inSet()) {
            hit(game);
        } else {
            raise(game.myVar, spec().done);
            game.inventory.coomonremo();
        }
        gotoAndPlay(solveStartFrame());
    }

    void hit(Ads& game) {
        if (Clip* icon = game.inventory.icon(row().item)) icon->setVisible(false);
        spec().numbered.raise(game.myVar, row().setIndex);
        if (row().completion == Completion::handOn || !spec().numbered.allSet(game.myVar)) return;
        raise(game.myVar, spec().done);
        game.inventory.coomonremo();
    }

    void completeAt(Completion completion) override {
        Ads* game = main();
        if (inSet() && game) {
            if (Clip* icon = game->inventory.icon(row().item)) icon->setVisible(true);
            game->inventory.prev();
            if (completion == Completion::handOn) return handOn(*game);
        }
        TemplateClip::completeAt(completion);
    }

    void handOn(Ads& game) {
        if (!spec().numbered.allSet(game.myVar)) return;
        game.inventory.coomonremo();
        raise(game.myVar, spec().done);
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

ClipPtr makeItemTarget(const ClipInit& init, CloseupSpecPtr spec) {
    return std::make_shared<ItemTarget>(init, std::move(spec));
}

}  // namespace tessera
