#pragma once

#include "platform/filters.h"
#include "platform/frame_ref.h"
#include "platform/geometry.h"
#include "platform/listeners.h"
#include "platform/symbol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessera {

class Runtime;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using ClipRef = std::weak_ptr<Clip>;

// What every clip is constructed from; game classes pass it on to Clip.
struct ClipInit {
    Runtime* runtime = nullptr;
    const Symbol* symbol = nullptr;
};

// A live instance of a library symbol: a timeline with frames, labels, frame
// scripts and children placed on frame spans, plus its display properties and
// touch listeners. The rules it keeps are written down in docs/runtime.md.
class Clip : public std::enable_shared_from_this<Clip> {
public:
    explicit Clip(const ClipInit& init);
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // Identity.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const Symbol& symbol() const { return *symbol_; }
    const std::string& symbolName() const { return symbol_->name; }
    Runtime& runtime() const { return *runtime_; }
    bool disposed() const { return disposed_; }

    // Tree.
    Clip* parent() const { return parent_; }
    Clip& root();
    const Clip& root() const;
    template <class T>
    T* rootAs() {
        return dynamic_cast<T*>(&root());
    }
    const std::vector<ClipPtr>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    Clip* child(std::string_view instanceName) const;
    template <class T>
    T* childAs(std::string_view instanceName) const {
        return dynamic_cast<T*>(child(instanceName));
    }
    // Follows instance names joined by '.', from this clip down.
    Clip* find(std::string_view dottedPath) const;
    int childIndex(const Clip& child) const;  // -1 when not a child
    bool isAncestorOf(const Clip& other) const;

    // Attaching a clip that has a parent moves it. Detaching keeps it alive for
    // whoever holds it; the timeline's own removal disposes.
    void addChild(const ClipPtr& child);
    void addChildAt(const ClipPtr& child, int index);
    void removeChild(Clip& child);
    void setChildIndex(Clip& child, int index);
    void raiseToTop(Clip& child);
    // Removes the clip from its parent and ends it and its subtree for good:
    // its scripts, listeners, timers and tweens do nothing from now on.
    void dispose();

    // Timeline.
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return symbol_->frameCount; }
    // The label of the current frame, or of the nearest labelled frame before it.
    std::string currentLabel() const { return symbol_->labelAt(currentFrame_); }
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    void gotoAndStop(const FrameRef& frame);
    void gotoAndPlay(const FrameRef& frame);
    void nextFrame();
    void prevFrame();
    // Replaces any script already on that frame.
    void addFrameScript(const FrameRef& frame, std::function<void()> script);
    std::optional<int> resolveFrame(const FrameRef& frame) const;

    // Display properties.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }
    void setPosition(double x, double y) {
        x_ = x;
        y_ = y;
    }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double s) { scaleX_ = s; }
    void setScaleY(double s) { scaleY_ = s; }
    void setScale(double s) { scaleX_ = scaleY_ = s; }
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::optional<GlowFilter>& glow() const { return glow_; }
    void setGlow(std::optional<GlowFilter> glow) { glow_ = glow; }
    const std::optional<BlurFilter>& blur() const { return blur_; }
    void setBlur(std::optional<BlurFilter> blur) { blur_ = blur; }
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool on) { handCursor_ = on; }

    // Input switches: the clip itself takes touches / its children may.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool on) { mouseEnabled_ = on; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool on) { mouseChildren_ = on; }
    // Its own switch and every ancestor's children switch are on.
    bool takesInput() const;
    // Visible, and so is every ancestor.
    bool shown() const;

    // Geometry.
    Matrix localMatrix() const;
    Matrix stageMatrix() const;  // local coordinates to the stage
    Rect localBounds() const;    // looks and visible children, in local coordinates
    Rect stageBounds() const;
    Point stageToLocal(Point stage) const;

    // Touch listeners; attaching the same handler again has no further effect.
    template <class T>
    bool addListener(TouchType type, T* owner, void (T::*method)(const TouchEvent&)) {
        return attach(
            type, ListenerKey::of(owner, method), [owner, method](const TouchEvent& e) { (owner->*method)(e); },
            guardFor(owner));
    }
    template <class T>
    bool addListener(TouchType type, T* owner, void (T::*method)()) {
        return attach(
            type, ListenerKey::of(owner, method), [owner, method](const TouchEvent&) { (owner->*method)(); },
            guardFor(owner));
    }
    bool addListener(TouchType type, ListenerKey key, TouchHandler handler) {
        return attach(type, std::move(key), std::move(handler), {});
    }
    template <class T, class Method>
    bool removeListener(TouchType type, T* owner, Method method) {
        return listeners_.remove(type, ListenerKey::of(owner, method));
    }
    bool removeListener(TouchType type, const ListenerKey& key) { return listeners_.remove(type, key); }
    template <class T, class Method>
    bool hasListener(TouchType type, T* owner, Method method) const {
        return listeners_.has(type, ListenerKey::of(owner, method));
    }
    bool hasListeners(TouchType type) const { return listeners_.any(type); }
    const ListenerList& listeners() const { return listeners_; }

    // A clip that draws for itself (many bitmaps, no child clips) appends its
    // items here; they stand above its looks and below its children.
    virtual void drawOwn(const Matrix& toStage, double alpha, std::vector<struct DrawItem>& out) const {
        (void)toStage;
        (void)alpha;
        (void)out;
    }

    // Used by the runtime.
    struct PendingScript {
        ClipRef clip;
        int frame;
        std::uint64_t entry;
    };
    using PendingScripts = std::vector<PendingScript>;
    void enterFrame(int frame, PendingScripts& pending);
    static void runPending(const PendingScripts& pending);
    void advanceOneFrame();
    std::uint64_t birthTick() const { return birthTick_; }
    int placementIndex() const { return placementIndex_; }
    void applyPlacement(const ChildPlacement& placement, int index);

protected:
    // Called once the clip's frame-1 children exist, before any frame script runs.
    virtual void onConstructed() {}

private:
    friend class Runtime;

    template <class T>
    static std::weak_ptr<const Clip> guardFor(T* owner) {
        if constexpr (std::is_base_of_v<Clip, T>) {
            return owner->weak_from_this();
        } else {
            return {};
        }
    }
    bool attach(TouchType type, ListenerKey key, TouchHandler handler, std::weak_ptr<const Clip> guard);
    void jump(const FrameRef& frame, bool playOn);
    void goTo(int frame);
    void removeChildrenOutside(int frame);
    void createChildrenFor(int frame, PendingScripts& pending);
    bool hasTimelineChild(int placementIndex) const;
    int depthSlotFor(int placementIndex) const;
    void detachFromParent();
    void markDisposed();
    void wakeTicks();

    Runtime* runtime_;
    const Symbol* symbol_;
    std::string name_;
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    int placementIndex_ = -1;  // -1: placed by code, not by the timeline

    int currentFrame_ = 1;
    bool playing_ = true;
    std::uint64_t entrySerial_ = 0;
    std::uint64_t birthTick_ = 0;
    // For the runtime's ticks: nothing in this subtree plays on, as the last tick
    // through it found, and nothing has started in it since (wakeTicks() clears
    // this up to the root whenever a clip plays or gains a child).
    bool tickIdle_ = false;
    bool tickWoken_ = false;  // woken while its tick ran
    std::vector<std::function<void()>> scripts_;  // index = frame number

    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    bool handCursor_ = false;
    std::string text_;
    std::optional<GlowFilter> glow_;
    std::optional<BlurFilter> blur_;
    ListenerList listeners_;
    bool disposed_ = false;
};

}  // namespace tessera
