#pragma once

#include "mechanics/inventory_bar.h"
#include "platform/runtime.h"
#include "rooms/closeup/template_clip.h"

#include <string>
#include <vector>

namespace tessera {

// Dials `d1`, `d2`... of a dial lock. Frame dials advance one frame per tap and
// must stand on `targets` (frame numbers). Rotating dials count their taps
// from 1 to angles.size() (then back to 1), turn to the angle of their count,
// and must stand on `targets` (counts).
struct DialRow {
    std::vector<int> targets{};
    std::vector<double> angles{};  // empty: frame dials
};

struct DialLockParams {
    Flag looked = nullptr;  // the look-closer's step flag
    FlagList needs{};       // clue flags the lock needs besides its combination
    DialRow dials{};
};

// A look-closer `w1` opens the dial view on frame 2, where each dial `d1`,
// `d2`.. is a button. Every turn is followed by the check: each dial on its
// target and the clue flags set. Dials start afresh on every showing, since
// their positions are the clip's own.
class DialLock : public KindClip<DialLockParams> {
public:
    using Params = DialLockParams;
    static constexpr std::string_view kindName = "dial lock";
    static constexpr double dialTurnSeconds = 0.3;
    static ArtNeeds art(const CloseupRow&, const Params& params) {
        ArtNeeds needs{.placed = {{"w1", 1}}};
        for (std::size_t k = 0; k < params.dials.targets.size(); ++k) needs.placed.push_back({"d" + std::to_string(k + 1), 2});
        return needs;
    }

    DialLock(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] {
            stop();
            if (!resumeLookCloser(params().looked)) armTarget("w1", &DialLock::Click_Fun);
        });
        onFrame(2, [this] {
            stop();
            if (!resumeFromRecord()) DiscountFun();
        });
        addSolveAnimation();
    }

private:
    // Frame 2 is the dial view.
    int defaultSolveStart() const override { return 3; }
    int dials() const { return static_cast<int>(params().dials.targets.size()); }
    bool rotating() const { return !params().dials.angles.empty(); }
    Clip* dial(int num) const { return child("d" + std::to_string(num)); }

    void Click_Fun() {
        disarmTarget("w1", &DialLock::Click_Fun);
        lookCloser(params().looked);
    }

    void DiscountFun() {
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
            turned.gotoAndStop(turned.currentFrame() % turned.totalFrames() + 1);
            DiscountFunDone();
            return;
        }
        int& count = counts_[static_cast<std::size_t>(num - 1)];
        count = count % static_cast<int>(params().dials.angles.size()) + 1;
        lockInput();
        const double angle = params().dials.angles[static_cast<std::size_t>(count - 1)];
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
        return each ? each->currentFrame() : 0;
    }

    void DiscountFunDone() {
        MyVar& record = *myVar();
        for (int num = 1; num <= dials(); ++num) {
            if (position(num) != params().dials.targets[static_cast<std::size_t>(num - 1)]) return;
        }
        if (!params().needs.allSet(record)) return;
        raise(record, row().done);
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

}  // namespace tessera
