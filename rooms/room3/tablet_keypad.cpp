/*
 * Runs a close-up that is first looked at and then becomes a keypad on frame 2. Each key press
 * goes to the keypad object together with the state of the clue flags, and the text child is
 * refreshed from its entry. An accepted code settles the record at once, but the solved frame
 * waits for a short pause.
 */
#include "rooms/room3/tablet_keypad.h"

#include "mechanics/inventory_bar.h"
#include "platform/runtime.h"

namespace tessera {
namespace {
constexpr int openingPauseMs = 300;
constexpr int keypadFrame = 2;
}  // namespace

ArtNeeds TabletKeypad::art(const CloseupRow&, const Params& params) {
    ArtNeeds needs{.placed = {{"w1", 1}, {"txt", keypadFrame}}};
    for (int num = 1; num <= params.keys; ++num) needs.placed.push_back({"d" + std::to_string(num), keypadFrame});
    return needs;
}

TabletKeypad::TabletKeypad(const ClipInit& init, PlayContext& play, const Data& data)
    : KindClip(init, play, data), keypad_(params().code, params().clearLength) {
    onFrame(1, [this] {
        stop();
        if (!resumeLookCloser(params().looked)) armTarget("w1", &TabletKeypad::w1_clk);
    });
    onFrame(keypadFrame, [this] {
        stop();
        // Each showing starts with an empty entry; showEntry then replaces whatever text the child
        // still displays.
        keypad_.clear();
        showEntry();
        if (Clip* entry = child("txt")) entry->setMouseEnabled(false);
        if (isSet(*myVar(), row().done)) return gotoAndStop(solvedFrame());
        armNumbered(params().keys, &TabletKeypad::keyTapped);
    });
    addSolvedFrame();
}

void TabletKeypad::w1_clk() {
    disarmTarget("w1", &TabletKeypad::w1_clk);
    lookCloser(params().looked);
}

void TabletKeypad::keyTapped(const TouchEvent& tap) {
    const int key = numberOf(tap.currentTarget, params().keys);
    if (key == 0) return;
    tap.currentTarget->gotoAndPlay(2);
    // The clue is read from the record at every press, so a flag set later counts without setting
    // the keypad up again.
    const Keypad::Outcome outcome = keypad_.press(key, params().clue.allSet(play().record()));
    showEntry();
    if (outcome == Keypad::Outcome::accepted) accepted();
}

void TabletKeypad::accepted() {
    lockInput();
    takeAway(params().takesAway);
    raise(play().record(), row().done);
    disarmNumbered(params().keys, &TabletKeypad::keyTapped);
    // The callback holds a bare this and the clock gets a weak pointer, so the wait does not keep
    // the clip alive.
    runtime().clock().after(
        openingPauseMs,
        [this] {
            unlockInput();
            gotoAndStop(solvedFrame());
        },
        weak_from_this());
}

void TabletKeypad::showEntry() {
    if (Clip* entry = child("txt")) entry->setText(keypad_.entry());
}

}  // namespace tessera
