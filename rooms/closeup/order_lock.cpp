/*
 * Opens when numbered buttons are tapped in a given order and the needed flags are set. Taps reach
 * FunCall, which feeds the sequence and asks opens, at once or after the bump; solve then records
 * the result and plays the animation. The sequence lives in the clip, while the done and clue
 * flags live in the record.
 */
#include "rooms/closeup/order_lock.h"

#include "platform/runtime.h"

namespace tessera {

void OrderLock::check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems) {
    const bool outOfRange = std::ranges::any_of(params.order, [&](int n) { return n < 1 || n > params.buttons; });
    if (params.order.empty() || outOfRange)
        problems.push_back(std::string(row.symbol) + ": an order of its own buttons");
}

OrderLock::OrderLock(const ClipInit& init, PlayContext& play, const Data& data)
    : KindClip(init, play, data), sequence_(params().order) {
    if (params().lookCloser) {
        onFrame(1, [this] {
            stop();
            if (!resumeLookCloser(params().looked)) armTarget("w1", &OrderLock::Click_Fun);
        });
    }
    onFrame(viewFrame(params()), [this] {
        stop();
        // Taps from an earlier stay on this frame are dropped, so the order is entered from its
        // start.
        sequence_.clear();
        if (!resumeFromRecord()) armNumbered(params().buttons, &OrderLock::FunCall);
    });
    addSolveAnimation();
}

void OrderLock::Click_Fun() {
    disarmTarget("w1", &OrderLock::Click_Fun);
    lookCloser(params().looked);
}

void OrderLock::FunCall(const TouchEvent& tap) {
    const int num = numberOf(tap.currentTarget, params().buttons);
    if (num == 0) return;
    Clip& button = *tap.currentTarget;
    if (params().glow) button.setGlow(params().glow);
    // Read before the press below: with an order of three, the third tap sees only two, so the
    // lock opens on a fourth.
    const bool openedBefore = params().checkBeforeTap && opens();
    if (params().eachOnce) disarmNumbered(button, &OrderLock::FunCall);
    sequence_.press(num);
    // This mode wins over bounce, so no bump plays when both are set.
    if (params().checkBeforeTap) {
        if (openedBefore) solve();
    } else if (params().bounce) {
        bump(button);
    } else if (opens()) {
        solve();
    }
}

// The button's scale dips to 0.8 and comes back; the check waits for it.
void OrderLock::bump(Clip& button) {
    lockInput();
    // The tween holds the button weakly, so a button dropped midway is skipped and not kept alive.
    const std::weak_ptr<Clip> pressed = button.weak_from_this();
    NumberProperty along{&button, "bump", [] { return 0.0; },
                         [pressed](double u) {
                             const std::shared_ptr<Clip> clip = pressed.lock();
                             if (!clip) return;
                             clip->setScale(curveThrough({{1, 1}, {bumpDepth, bumpDepth}, {1, 1}}, u).x);
                         }};
    runtime().tweens().to(std::move(along), 1, bumpSeconds,
                          {Ease::linear,
                           [this] {
                               // Unlocking comes first because solve takes the lock again for its
                               // animation.
                               unlockInput();
                               if (opens()) solve();
                           }},
                          weak_from_this());
}

bool OrderLock::opens() {
    const MyVar& record = *myVar();
    return sequence_.matches() && params().needs.allSet(record) && !isSet(record, row().done);
}

void OrderLock::solve() {
    raise(*myVar(), row().done);
    takeAway(params().takesAway);
    disarmNumbered(params().buttons, &OrderLock::FunCall);
    lockInput();
    gotoAndPlay(solveStartFrame());
}

}  // namespace tessera
