/*
 * Runs a close-up in which each dial must stand on its target position. Frame 1 resumes the view
 * or arms the tap that opens it; frame 2 arms the dials, and a tap turns one dial before the check
 * that may start the solve animation. A row without angles steps each dial through its own clip
 * frames, while a row with angles rotates it by tween and keeps the positions in counts_.
 */
#include "rooms/closeup_kinds.h"
#include "platform/runtime.h"
#include "mechanics/inventory_bar.h"

#include <string>

namespace tessera {
namespace {

constexpr double dialTurnSeconds = 0.3;

// A look-closer `w1` opens the dial view on frame 2, where each dial `d1`,
// `d2`.. is a button. Every turn is followed by the check: each dial on its
// target and the clue flags set. Dials start afresh on every showing, since
// their positions are the clip's own.
class DialLock : public TemplateClip {
public:
    DialLock(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) : TemplateClip(init, play, std::move(spec)) {
        onFrame(1, [this] {
            stop();
            if (!resumeLookCloser()) armTarget("w1", &DialLock::Click_Fun);
        });
        onFrame(2, [this] {
            stop();
            if (!resumeFromRecord()) DiscountFun();
        });
        addSolveAnimation();
    }

private:
    int dials() const { return static_cast<int>(row().dials.targets.size()); }
    bool rotating() const { return !row().dials.angles.empty(); }
    Clip* dial(int num) const { return child("d" + std::to_string(num)); }

    void Click_Fun() {
        disarmTarget("w1", &DialLock::Click_Fun);
        lookCloser();
    }

    void DiscountFun() {
        // Positions count from 1, as clip frames do. The vector must be sized before the dials are
        // armed, because FunCall indexes it by dial number.
        counts_.assign(static_cast<std::size_t>(dials()), 1);
        for (int num = 1; num <= dials(); ++num) {
            if (Clip* each = dial(num)) {
                each->setMouseEnabled(true);
                each->setHandCursor(true);
                each->addListener(TouchType::tap, this, &DialLock::FunCall);
            }
        }
    }

    void FunCall(const TouchEvent& tap) {
        const int num = numOf(tap.currentTarget);
        if (num == 0) return;
        Clip& turned = *tap.currentTarget;
        if (!rotating()) {
            // The remainder wraps the dial round: with 4 frames, frame 3 goes to 4, and frame 4
            // gives 4 % 4 + 1 = 1.
            turned.gotoAndStop(turned.currentFrame() % turned.totalFrames() + 1);
            DiscountFunDone();
            return;
        }
        int& count = counts_[static_cast<std::size_t>(num - 1)];
        // Since the count starts at 1, the first tap moves to angles[1]; angles[0] is reached only
        // when the count wraps.
        count = count % static_cast<int>(row().dials.angles.size()) + 1;
        // The lock lasts until the tween's end callback releases it, so the check runs once the
        // dial has come to rest.
        lockInput();
        const double angle = row().dials.angles[static_cast<std::size_t>(count - 1)];
        runtime().tweens().to(turned.shared_from_this(), dialTurnSeconds, {{Prop::rotation, angle}},
                              {Ease::quadOut, [this] {
                                  unlockInput();
                                  DiscountFunDone();
                              }});
    }

    int numOf(const Clip* tapped) const {
        for (int num = 1; num <= dials(); ++num) {
            if (tapped && dial(num) == tapped) return num;
        }
        return 0;
    }

    int position(int num) const {
        if (rotating()) return counts_[static_cast<std::size_t>(num - 1)];
        const Clip* each = dial(num);
        // A missing dial reads as 0, so it cannot meet a target of 1 or more.
        return each ? each->currentFrame() : 0;
    }

    void DiscountFunDone() {
        MyVar& record = *myVar();
        for (int num = 1; num <= dials(); ++num) {
            if (position(num) != row().dials.targets[static_cast<std::size_t>(num - 1)]) return;
        }
        // With the dials right but a clue flag unset, the dials stay armed. Nothing checks again
        // by itself, so another turn is needed once the clue is found.
        if (!spec().needs.allSet(record)) return;
        raise(record, spec().done);
        for (int num = 1; num <= dials(); ++num) {
            if (Clip* each = dial(num)) {
                each->removeListener(TouchType::tap, this, &DialLock::FunCall);
                each->setMouseEnabled(false);
                each->setHandCursor(false);
            }
        }
        gotoAndPlay(solveStartFrame());
    }

    std::vector<int> counts_;
};

}  // namespace

ClipPtr makeDialLock(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) {
    return std::make_shared<DialLock>(init, play, std::move(spec));
}

}  // namespace tessera
