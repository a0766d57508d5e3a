/*
 * Finds which clip lies under a point and sends touch events to it. pick() walks the clip tree
 * depth first, multiplying matrices on the way down, and the covers functions test the point
 * against art in each clip's own coordinates. Stage searches again at press and at release, so
 * movement between them affects only where the release lands. dispatch() then carries an event
 * from the target up to the root, and listeners may dispose clips while it runs.
 */
#include "platform/stage.h"

#include "platform/look_geometry.h"

#include <vector>

namespace tessera {
namespace {

// Looks are tested in local coordinates, so toStage must have an inverse; both callers check that
// first.
bool ownLooksCover(const Clip& clip, const Matrix& toStage, Point p) {
    const Point local = toStage.inverted().apply(p);
    const int frame = clip.currentFrame();
    for (const Look& look : clip.symbol().looks) {
        if (look.frames.contains(frame) && lookContains(look, frame, local)) return true;
    }
    return false;
}

// Any shown look of the clip or of a shown descendant lies under the point.
bool covers(const Clip& clip, const Matrix& toStage, Point p) {
    // A clip squashed to zero width or height has no inverse and covers nothing. Its descendants
    // are cut off with it, since their matrices include its own.
    if (!clip.visible() || !toStage.invertible()) return false;
    if (ownLooksCover(clip, toStage, p)) return true;
    for (const ClipPtr& child : clip.children()) {
        if (covers(*child, toStage * child->localMatrix(), p)) return true;
    }
    return false;
}

// covers() for a shown clip whose children pick() went through and found no
// target in: each mouse-enabled child among them was found not to cover the point,
// so only the others are asked again.
bool coversAfterPick(const Clip& clip, const Matrix& toStage, Point p) {
    if (!toStage.invertible()) return false;
    if (ownLooksCover(clip, toStage, p)) return true;
    for (const ClipPtr& child : clip.children()) {
        if (!child->visible() || child->mouseEnabled()) continue;
        const Matrix childToStage = toStage * child->localMatrix();
        // pick() went down into a child with mouseChildren on, so the same shortcut holds there.
        // It left a mouse-disabled child with mouseChildren off untested, so that one needs the
        // full covers().
        if (child->mouseChildren() ? coversAfterPick(*child, childToStage, p) : covers(*child, childToStage, p)) {
            return true;
        }
    }
    return false;
}

Clip* pick(Clip& clip, const Matrix& parentToStage, Point p) {
    if (!clip.visible()) return nullptr;
    const Matrix toStage = parentToStage * clip.localMatrix();
    // With mouseChildren off the subtree acts as one piece: a hit on a descendant's art gives this
    // clip, or nothing if it takes no input.
    if (!clip.mouseChildren()) return clip.mouseEnabled() && covers(clip, toStage, p) ? &clip : nullptr;
    const auto& children = clip.children();
    // Backwards, so that the last child wins where children overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Clip* target = pick(**it, toStage, p)) return target;
    }
    return clip.mouseEnabled() && coversAfterPick(clip, toStage, p) ? &clip : nullptr;
}

}  // namespace

bool clipCovers(const Clip& clip, Point stagePoint) { return covers(clip, clip.stageMatrix(), stagePoint); }

Clip* Stage::targetAt(Point p) const {
    if (!root_ || !contains(p)) return nullptr;
    return pick(*root_, Matrix{}, p);
}

bool Stage::handCursorAt(Point p) const {
    for (const Clip* at = targetAt(p); at; at = at->parent()) {
        if (at->handCursor()) return true;
    }
    return false;
}

// The target is kept as a weak reference because the clip may be gone by the time the finger
// lifts.
void Stage::press(Point p) {
    if (fingerDown_) return;  // one touch point: a second finger is ignored
    fingerDown_ = true;
    touchPoint_ = p;
    Clip* target = targetAt(p);
    pressTarget_ = target ? target->weak_from_this() : ClipRef{};
    if (target) dispatch(TouchType::press, *target, p);
}

void Stage::move(Point p) { touchPoint_ = p; }

void Stage::release(Point p) {
    if (!fingerDown_) return;
    fingerDown_ = false;
    touchPoint_ = p;
    const ClipPtr pressed = pressTarget_.lock();
    pressTarget_.reset();
    Clip* target = targetAt(p);
    if (!target) return;
    // Keeps the target alive through its release listeners, so the disposed() check below still
    // has an object to ask.
    const ClipPtr keep = target->shared_from_this();
    dispatch(TouchType::release, *target, p);
    // A press that hit nothing, or whose clip has since been destroyed, leaves pressed null, which
    // cannot equal a found target: release is sent, tap is not.
    if (pressed.get() == target && !target->disposed()) dispatch(TouchType::tap, *target, p);
}

void Stage::dispatch(TouchType type, Clip& target, Point p) {
    // The chain is fixed and owned before any listener runs, so a listener that detaches or drops
    // a clip changes neither the route nor the lifetime of the clips on it.
    std::vector<ClipPtr> chain;
    for (Clip* at = &target; at; at = at->parent()) chain.push_back(at->shared_from_this());
    TouchEvent event{type, &target, nullptr, p};
    for (const ClipPtr& current : chain) {
        if (current->disposed()) continue;
        event.currentTarget = current.get();
        for (const Listener& listener : current->listeners().snapshot(type)) {
            // A listener may dispose its own clip; the clip's remaining listeners are then
            // skipped, but the ancestors still get the event.
            if (current->disposed()) break;
            if (listener.guarded) {
                const auto owner = listener.ownerClip.lock();
                if (!owner || owner->disposed()) continue;
            }
            listener.handler(event);
        }
    }
}

}  // namespace tessera
