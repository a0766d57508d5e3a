/*
 * Runs a room's close-ups from tap to back button. Entering frame 1 notes the stacking order, then
 * either reopens the close-up named by TopCount or arms the live hotspots. A tap raises its
 * hotspot at once and, after a short delay, records it in TopCount and moves it to frame 2. The
 * wrapper's back button ends in endFun(), which undoes all this and arms the room anew. HitClip
 * stays true from the tap until that close.
 */
#include "mechanics/room_navigation.h"

#include "mechanics/arm_button.h"
#include "mechanics/pickup.h"
#include "mechanics/play_clip.h"
#include "platform/log.h"
#include "platform/runtime.h"

#include <string>

namespace tessera {
namespace {

std::string hotspotName(int n) { return "m" + std::to_string(n); }

void makeUnpressable(Clip& hotspot) {
    hotspot.setMouseEnabled(false);
    hotspot.setHandCursor(false);
}

}  // namespace

RoomView::RoomView(const ClipInit& init, const RoomRow& row, PlayContext& play)
    : Clip(init), play_(play), row_(row), fields_(static_cast<std::size_t>(row.hotspotCount())) {
    addFrameScript(1, [this] { roomEntry(); });
}

MyVar& RoomView::myVar() const { return play_.record(); }

Clip* RoomView::hotspot(int n) const { return child(hotspotName(n)); }

bool RoomView::retired(int n) const { return row_.retiring(n).holds(myVar()); }

Clip* RoomView::backButton() const { return parent() ? parent()->child("Down_btn") : nullptr; }

ListenerKey RoomView::pressKey(int n) const { return ListenerKey::named(this, hotspotName(n) + "_fun1"); }

// MoveFuns1() must run before clipFuns1(): reopening raises a hotspot, and its position has to be
// noted before that.
void RoomView::roomEntry() {
    stop();
    MoveFuns1();
    clipFuns1();
    armPickups();
}

void RoomView::MoveFuns1() {
    for (int n = 1; n <= row_.hotspotCount(); ++n) {
        HotspotFields& f = fieldsOf(n);
        f.select = false;
        f.num = n;
        const Clip* spot = hotspot(n);
        f.ind = spot ? childIndex(*spot) : -1;
        if (!spot) logLine("room view " + symbolName() + " has no hotspot " + hotspotName(n));
    }
}

void RoomView::clipFuns1() {
    const int open = static_cast<int>(myVar().TopCount);
    if (open >= 1) {
        if (hotspot(open)) return reopen(open);
        logLine("no close-up " + std::to_string(open) + " in room " + std::to_string(row_.room) + "; showing the room");
        // A number with no matching hotspot is cleared, so the room is armed normally instead of
        // staying without live hotspots.
        myVar().TopCount = 0;
    }
    for (int n = 1; n <= row_.hotspotCount(); ++n) armHotspot(n);
}

// The other hotspots are not armed here; that waits for endFun(). No `select` is set either, since
// TopCount already names this hotspot.
void RoomView::reopen(int n) {
    Clip* spot = hotspot(n);
    showArrows(false, false);
    if (Clip* back = backButton()) back->setVisible(true);
    myVar().HitClip = true;
    makeUnpressable(*spot);
    spot->gotoAndStop(2);
    raiseToTop(*spot);
}

void RoomView::armHotspot(int n) {
    Clip* spot = hotspot(n);
    if (!spot) return;
    if (retired(n)) {
        makeUnpressable(*spot);
        // A hotspot armed earlier may have retired since, so its old listener has to go too.
        spot->removeListener(TouchType::tap, pressKey(n));
        return;
    }
    spot->setMouseEnabled(true);
    spot->setHandCursor(true);
    spot->addListener(TouchType::tap, pressKey(n), [this, n](const TouchEvent&) { hotspotFun1(n); });
}

void RoomView::hotspotFun1(int n) {
    Clip* spot = hotspot(n);
    // Flags can change between arming and the tap, so the condition is tested again.
    if (!spot || retired(n)) return;
    spot->removeListener(TouchType::tap, pressKey(n));
    makeUnpressable(*spot);
    raiseToTop(*spot);
    myVar().HitClip = true;
    fieldsOf(n).select = true;
    // The callback captures a bare `this`, which is why the view's weak handle is passed along
    // with it.
    runtime().clock().after(
        openingDelayMs, [this, n] { finishOpening(n); }, weak_from_this());
}

void RoomView::finishOpening(int n) {
    // TopCount is set before the jump, so it already names the close-up when frame 2 is entered.
    tween_fun();
    setFun();
    if (Clip* spot = hotspot(n)) spot->gotoAndStop(2);
}

// With several hotspots selected the highest number wins: 2 and 5 give 5. With none selected
// TopCount keeps its value.
void RoomView::setFun() {
    for (const HotspotFields& f : fields_) {
        if (f.select) myVar().TopCount = f.num;
    }
}

void RoomView::tween_fun() {
    showArrows(false, false);
    if (Clip* back = backButton()) back->setVisible(true);
}

void RoomView::endFun() {
    if (Clip* back = backButton()) back->setVisible(false);
    showArrows(row_.leftArrow, row_.rightArrow);
    for (int n = 1; n <= row_.hotspotCount(); ++n) {
        HotspotFields& f = fieldsOf(n);
        f.select = false;
        Clip* spot = hotspot(n);
        if (!spot) continue;
        // Puts a raised hotspot back where MoveFuns1() found it, provided that index still exists
        // among the children.
        if (f.ind >= 0 && f.ind < numChildren()) setChildIndex(*spot, f.ind);
        spot->gotoAndStop(1);
    }
    // Must be zero before clipFuns1(): a leftover 3 would reopen hotspot 3 instead of arming the
    // room. Arming then leaves out hotspots whose flags were set inside the close-up.
    myVar().TopCount = 0;
    myVar().HitClip = false;
    clipFuns1();
}

void RoomView::armPickups() {
    for (const RoomPickup& pickup : row_.pickups) {
        // `taken` is a member pointer, so the pickup gets a reference into the record and writes
        // its flag there directly.
        armPickup(play_, child(pickup.child), myVar().*pickup.taken, pickup.item);
    }
}

void RoomView::showArrows(bool left, bool right) {
    if (Clip* arrow = play_.part("Left_btn")) arrow->setVisible(left);
    if (Clip* arrow = play_.part("Right_btn")) arrow->setVisible(right);
}

void RoomWrapper::onConstructed() { armButton(child("Down_btn"), TouchType::tap, this, &RoomWrapper::dfun); }

void RoomWrapper::dfun() {
    play_.record().TopCount = 0;
    if (Clip* back = child("Down_btn")) {
        back->setVisible(false);
        back->gotoAndStop(1);
    }
    // `dor` is reached through HotspotHost, so a view of another class can be closed the same way;
    // anything else is passed over.
    if (auto* view = dynamic_cast<HotspotHost*>(child("dor"))) view->endFun();
}

void registerRoomView(ClipRegistry& registry, PlayContext& play, const RoomRow& row) {
    registry.bind(std::string(row.viewSymbol),
                  [&row, &play](const ClipInit& init) { return std::make_shared<RoomView>(init, row, play); });
}

void registerRoomWrapper(ClipRegistry& registry, PlayContext& play) {
    bindPlayClip<RoomWrapper>(registry, "Symbol10_526", play);
}

}  // namespace tessera
