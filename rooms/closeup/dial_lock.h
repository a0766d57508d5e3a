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
// and must stand on `targets` (counts). Level dials count their taps from 1 to
// `levels` (then back to 1) and play the display `f1`.. of their number from
// its label "s" + count; the check runs once the display has had its time.
struct DialRow {
    std::vector<int> targets{};
    std::vector<double> angles{};  // empty: frame dials
    int levels = 0;                // more than 0: level dials
};

// Where a dial stands before its first tap: frame dials on frame 1, counting
// dials at a count of 0.
inline int firstDialPosition(const DialRow& dials) { return dials.angles.empty() && dials.levels == 0 ? 1 : 0; }

// Where a dial stands after one more tap: from its last position on to 1.
inline int nextDialPosition(const DialRow& dials, int position, int dialFrames) {
    const int positions = !dials.angles.empty() ? static_cast<int>(dials.angles.size())
                          : dials.levels > 0    ? dials.levels
                                                : dialFrames;
    return positions > 0 ? position % positions + 1 : position;
}

struct DialLockParams {
    Flag looked = nullptr;  // the look-closer's step flag
    FlagList needs{};       // clue flags the lock needs besides its combination
    DialRow dials{};
    std::optional<Removal> takesAway{};  // the fixed item the opened lock takes away, selected or not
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
    static constexpr std::int64_t levelSettleMs = 500;
    static ArtNeeds art(const CloseupRow&, const Params& params) {
        ArtNeeds needs{.placed = {{"w1", 1}}};
        for (std::size_t k = 0; k < params.dials.targets.size(); ++k) {
            needs.placed.push_back({"d" + std::to_string(k + 1), 2});
            if (params.dials.levels > 0) needs.placed.push_back({"f" + std::to_string(k + 1), 2});
        }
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
    // Rotating and level dials count their taps; frame dials show them.
    bool counting() const { return rotating() || params().dials.levels > 0; }

    void Click_Fun() {
        disarmTarget("w1", &DialLock::Click_Fun);
        lookCloser(params().looked);
    }

    void DiscountFun() {
        counts_.assign(static_cast<std::size_t>(dials()), firstDialPosition(params().dials));
        armNumbered(dials(), &DialLock::FunCall);
    }

    // A rotating or level dial takes one tap at a time: its turn, or its
    // display's rise, holds the input lock.
    void FunCall(const TouchEvent& tap) {
        const int num = numberOf(tap.currentTarget, dials());
        if (num == 0) return;
        Clip& turned = *tap.currentTarget;
        if (!counting()) {
            turned.gotoAndStop(nextDialPosition(params().dials, turned.currentFrame(), turned.totalFrames()));
            DiscountFunDone();
            return;
        }
        int& count = counts_[static_cast<std::size_t>(num - 1)];
        count = nextDialPosition(params().dials, count, 0);
        lockInput();
        if (rotating()) {
            const double angle = params().dials.angles[static_cast<std::size_t>(count - 1)];
            runtime().tweens().to(turned.shared_from_this(), dialTurnSeconds, {{Prop::rotation, angle}},
                                  {Ease::quadOut, [this] { settle(); }});
            return;
        }
        if (Clip* display = child("f" + std::to_string(num)))
            display->gotoAndPlay(FrameRef("s" + std::to_string(count)));
        runtime().clock().after(
            levelSettleMs, [this] { settle(); }, weak_from_this());
    }

    void settle() {
        unlockInput();
        DiscountFunDone();
    }

    int position(int num) const {
        if (counting()) return counts_[static_cast<std::size_t>(num - 1)];
        const Clip* each = numbered(num);
        return each ? each->currentFrame() : 0;
    }

    void DiscountFunDone() {
        MyVar& record = *myVar();
        for (int num = 1; num <= dials(); ++num) {
            if (position(num) != params().dials.targets[static_cast<std::size_t>(num - 1)]) return;
        }
        if (!params().needs.allSet(record)) return;
        raise(record, row().done);
        takeAway(params().takesAway);
        disarmNumbered(dials(), &DialLock::FunCall);
        gotoAndPlay(solveStartFrame());
    }

    std::vector<int> counts_;
};

}  // namespace tessera
