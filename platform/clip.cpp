/*
 * Runs a tree of timeline clips. Entering a frame disposes the placed children that do not belong
 * to it, builds the ones that are due, and only then runs the frame scripts, which were queued
 * during the build. Parents own their children through shared pointers, while a child points back
 * with a raw parent_ that has to be cleared whenever the two part. Clips taken out of the tree go
 * to the runtime's retire(), because the script that removed them may still be running.
 */
#include "platform/clip.h"

#include "platform/log.h"
#include "platform/look_geometry.h"
#include "platform/runtime.h"

#include <algorithm>

namespace tessera {
namespace {

std::string fieldText(const Symbol& symbol) {
    const Look* field = symbol.textField();
    return field ? field->text : std::string();
}

}  // namespace

// scripts_ has one entry more than there are frames, so a frame number counted from 1 is its index
// and entry 0 stays unused.
Clip::Clip(const ClipInit& init)
    : runtime_(init.runtime),
      symbol_(init.symbol),
      birthTick_(init.runtime->tickSerial()),
      scripts_(static_cast<std::size_t>(init.symbol->frameCount) + 1),
      text_(fieldText(*init.symbol)) {}

Clip::~Clip() {
    // A child held elsewhere can outlive this clip, and its raw parent pointer must not dangle.
    for (const ClipPtr& child : children_) child->parent_ = nullptr;
}

Clip& Clip::root() {
    Clip* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

const Clip& Clip::root() const {
    const Clip* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

Clip* Clip::child(std::string_view instanceName) const {
    for (const ClipPtr& c : children_) {
        if (c->name_ == instanceName) return c.get();
    }
    return nullptr;
}

// "hud.score" looks up "hud" here and then "score" in the result. An empty path gives this clip,
// and a missing step ends the walk with null.
Clip* Clip::find(std::string_view dottedPath) const {
    const Clip* at = this;
    while (at && !dottedPath.empty()) {
        const auto dot = dottedPath.find('.');
        at = at->child(dottedPath.substr(0, dot));
        dottedPath = dot == std::string_view::npos ? std::string_view{} : dottedPath.substr(dot + 1);
    }
    return const_cast<Clip*>(at);
}

int Clip::childIndex(const Clip& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) return static_cast<int>(i);
    }
    return -1;
}

bool Clip::isAncestorOf(const Clip& other) const {
    for (const Clip* at = other.parent_; at; at = at->parent_) {
        if (at == this) return true;
    }
    return false;
}

void Clip::addChild(const ClipPtr& child) { addChildAt(child, numChildren()); }

void Clip::addChildAt(const ClipPtr& child, int index) {
    if (!child || child.get() == this || child->isAncestorOf(*this) || child->disposed_) {
        logLine("addChild refused: a clip cannot hold itself, an ancestor or a disposed clip");
        return;
    }
    const ClipPtr keep = child;
    child->detachFromParent();
    // Clamped only after detaching, since a move within the same parent shortens the list: with
    // three children, index 3 becomes 2.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    wakeTicks();
}

void Clip::removeChild(Clip& child) {
    if (child.parent_ != this) return;
    child.detachFromParent();
}

// The index counts in the list without the child: moving A to 1 in A, B, C gives B, A, C. The
// child is never detached, so its parent stays set and nothing is retired.
void Clip::setChildIndex(Clip& child, int index) {
    const int from = childIndex(child);
    if (from < 0) return;
    ClipPtr moving = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(moving));
}

void Clip::raiseToTop(Clip& child) { setChildIndex(child, numChildren() - 1); }

void Clip::detachFromParent() {
    if (!parent_) return;
    Clip* const from = parent_;
    const int index = from->childIndex(*this);
    parent_ = nullptr;
    if (index < 0) return;
    // Kept until the runtime's next safe point, so a script may remove its own clip.
    runtime_->retire(from->children_[static_cast<std::size_t>(index)]);
    from->children_.erase(from->children_.begin() + index);
}

void Clip::dispose() {
    if (disposed_) return;
    detachFromParent();
    markDisposed();
}

void Clip::markDisposed() {
    disposed_ = true;
    playing_ = false;
    listeners_.clear();
    std::vector<ClipPtr> released;
    // The list is swapped out first, so the loop walks a private copy while children_ is already
    // empty.
    released.swap(children_);
    for (const ClipPtr& c : released) {
        c->parent_ = nullptr;
        c->markDisposed();
        runtime_->retire(c);
    }
}

std::optional<int> Clip::resolveFrame(const FrameRef& frame) const {
    if (frame.isLabel()) return symbol_->frameOfLabel(frame.label());
    if (frame.number() < 1 || frame.number() > totalFrames()) return std::nullopt;
    return frame.number();
}

void Clip::play() {
    if (disposed_) return;
    playing_ = true;
    wakeTicks();
}

void Clip::stop() { playing_ = false; }

void Clip::gotoAndStop(const FrameRef& frame) { jump(frame, false); }

void Clip::gotoAndPlay(const FrameRef& frame) { jump(frame, true); }

void Clip::jump(const FrameRef& frame, bool playOn) {
    if (disposed_) return;
    const auto target = resolveFrame(frame);
    // An unknown frame changes nothing, not even whether the clip plays.
    if (!target) {
        logLine(symbolName() + ": no frame " + frame.describe());
        return;
    }
    // Set before goTo(), because entering the frame may clear it again: a frame the symbol stops
    // on wins over gotoAndPlay(). If the clip is already on the target, its script does not run
    // again.
    playing_ = playOn;
    if (playOn) wakeTicks();
    goTo(*target);
}

void Clip::nextFrame() {
    if (disposed_) return;
    playing_ = false;
    if (currentFrame_ < totalFrames()) goTo(currentFrame_ + 1);
}

void Clip::prevFrame() {
    if (disposed_) return;
    playing_ = false;
    if (currentFrame_ > 1) goTo(currentFrame_ - 1);
}

void Clip::goTo(int frame) {
    if (frame == currentFrame_) return;
    // A script may drop the last other reference to this clip, so it is held until the scripts are
    // done.
    const ClipPtr keep = shared_from_this();
    PendingScripts pending;
    enterFrame(frame, pending);
    runPending(pending);
}

// Goes up to the root because an idle mark on an ancestor covers its whole subtree.
void Clip::wakeTicks() {
    for (Clip* at = this; at; at = at->parent_) {
        at->tickIdle_ = false;
        at->tickWoken_ = true;
    }
}

void Clip::advanceOneFrame() {
    if (disposed_ || !playing_ || totalFrames() <= 1) return;
    // Wraps round: of 10 frames, 9 leads to 10 and 10 leads to 1.
    goTo(currentFrame_ % totalFrames() + 1);
}

void Clip::addFrameScript(const FrameRef& frame, std::function<void()> script) {
    const auto target = resolveFrame(frame);
    if (!target) {
        logLine(symbolName() + ": no frame " + frame.describe() + " for a frame script");
        return;
    }
    scripts_[static_cast<std::size_t>(*target)] = std::move(script);
}

void Clip::enterFrame(int frame, PendingScripts& pending) {
    currentFrame_ = frame;
    // Lets runPending() spot stale entries: if an earlier script moves a clip from entry 3 to
    // entry 4, the script queued for entry 3 is skipped.
    ++entrySerial_;
    if (symbol_->stopsOn(frame)) playing_ = false;
    removeChildrenOutside(frame);
    // Queued before the children are built, so a parent's script runs before those of its new
    // children, yet already finds them in place.
    pending.push_back({weak_from_this(), frame, entrySerial_});
    createChildrenFor(frame, pending);
}

void Clip::runPending(const PendingScripts& pending) {
    for (const PendingScript& entry : pending) {
        const ClipPtr clip = entry.clip.lock();
        if (!clip || clip->disposed_ || clip->entrySerial_ != entry.entry) continue;
        // A copy: the script may replace itself or dispose its own clip.
        const auto script = clip->scripts_[static_cast<std::size_t>(entry.frame)];
        if (script) script();
    }
}

void Clip::removeChildrenOutside(int frame) {
    // Collected first, because dispose() erases from children_ and would upset a loop over it.
    // Children placed by code have index -1 and stay.
    std::vector<ClipPtr> leaving;
    for (const ClipPtr& c : children_) {
        if (c->placementIndex_ < 0) continue;
        const ChildPlacement& placement = symbol_->children[static_cast<std::size_t>(c->placementIndex_)];
        if (!placement.frames.contains(frame)) leaving.push_back(c);
    }
    for (const ClipPtr& c : leaving) c->dispose();
}

bool Clip::hasTimelineChild(int placementIndex) const {
    return std::any_of(children_.begin(), children_.end(),
                       [&](const ClipPtr& c) { return c->placementIndex_ == placementIndex; });
}

// Keeps timeline children in placement order: if placements 0 and 2 stand at 0 and 1, placement 1
// gets slot 1. Children added by code are passed over.
int Clip::depthSlotFor(int placementIndex) const {
    int slot = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const int other = children_[i]->placementIndex_;
        if (other >= 0 && other < placementIndex) slot = static_cast<int>(i) + 1;
    }
    return slot;
}

void Clip::createChildrenFor(int frame, PendingScripts& pending) {
    for (std::size_t i = 0; i < symbol_->children.size(); ++i) {
        const ChildPlacement& placement = symbol_->children[i];
        const int index = static_cast<int>(i);
        // A child whose span also covers the new frame is kept with its state, not built again.
        if (!placement.frames.contains(frame) || hasTimelineChild(index)) continue;
        const ClipPtr child = runtime_->construct(placement.symbol);
        child->applyPlacement(placement, index);
        children_.insert(children_.begin() + depthSlotFor(index), child);
        child->parent_ = this;
        wakeTicks();
        // Entered only once the child has its parent, and its scripts join the same queue, so none
        // runs before the whole subtree is built.
        child->enterFrame(1, pending);
        child->onConstructed();
    }
}

void Clip::applyPlacement(const ChildPlacement& placement, int index) {
    placementIndex_ = index;
    name_ = placement.name;
    x_ = placement.x;
    y_ = placement.y;
    scaleX_ = placedScale(placement.width, symbol_->width, placement.scaleX);
    scaleY_ = placedScale(placement.height, symbol_->height, placement.scaleY);
    rotation_ = placement.rotation;
    alpha_ = placement.alpha;
    visible_ = placement.visible;
}

// An ancestor's own mouseEnabled_ does not matter here, only its mouseChildren_.
bool Clip::takesInput() const {
    if (!mouseEnabled_) return false;
    for (const Clip* at = parent_; at; at = at->parent_) {
        if (!at->mouseChildren_) return false;
    }
    return true;
}

bool Clip::shown() const {
    for (const Clip* at = this; at; at = at->parent_) {
        if (!at->visible_) return false;
    }
    return true;
}

Matrix Clip::localMatrix() const {
    // Most clips are not turned: the same matrix without the sine and cosine.
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
    // The right-hand factor applies first: the clip is scaled, then turned about its own origin,
    // then moved.
    return Matrix::translation(x_, y_) * Matrix::rotationDegrees(rotation_) * Matrix::scaling(scaleX_, scaleY_);
}

Matrix Clip::stageMatrix() const {
    Matrix m = localMatrix();
    for (const Clip* at = parent_; at; at = at->parent_) m = at->localMatrix() * m;
    return m;
}

// The clip's own visible_ is not consulted, and what drawOwn() adds is not counted.
Rect Clip::localBounds() const {
    Rect bounds;
    for (const Look& look : symbol_->looks) {
        if (look.frames.contains(currentFrame_)) bounds = bounds.united(lookBounds(look, currentFrame_));
    }
    for (const ClipPtr& c : children_) {
        if (c->visible_) bounds = bounds.united(c->localMatrix().mapRect(c->localBounds()));
    }
    return bounds;
}

Rect Clip::stageBounds() const { return stageMatrix().mapRect(localBounds()); }

Point Clip::stageToLocal(Point stage) const {
    const Matrix m = stageMatrix();
    // A clip or ancestor scaled to 0 has no inverse, so the result is then a default Point.
    return m.invertible() ? m.inverted().apply(stage) : Point{};
}

bool Clip::attach(TouchType type, ListenerKey key, TouchHandler handler, std::weak_ptr<const Clip> guard) {
    if (disposed_) return false;
    // Noted while the guard is still alive, since an expired weak pointer later looks the same as
    // one that was never set. It must be read before the guard is moved away below.
    const bool guarded = !guard.expired();
    return listeners_.add({type, std::move(key), std::move(handler), std::move(guard), guarded});
}

}  // namespace tessera
