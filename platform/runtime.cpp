#include "platform/runtime.h"

#include "platform/log.h"

namespace tessera {

Runtime::Runtime(const Library& library, const ClipRegistry& registry, RuntimeOptions options)
    : library_(library),
      registry_(registry),
      clock_(events_, options.frameRate),
      tweens_(clock_),
      stage_(options.stageWidth, options.stageHeight) {
    missingSymbol_.name = "(missing)";
    missingSymbol_.stopFrames.assign(2, false);
    clock_.setFrameHandler([this] { frameTick(); });
    clock_.setStepHandler([this] { releaseRetired(); });
}

Runtime::~Runtime() {
    // Clips hold lambdas that reach into the game; end the tree before the rest.
    endRoot();
}

void Runtime::endRoot() {
    if (Clip* root = stage_.root()) root->dispose();
    stage_.setRoot(nullptr);
    releaseRetired();
}

ClipPtr Runtime::construct(std::string_view symbolName) {
    const Symbol* symbol = library_.find(symbolName);
    if (!symbol) {
        logLine("no symbol \"" + std::string(symbolName) + "\" in the library");
        symbol = &missingSymbol_;
    }
    return registry_.make({this, symbol});
}

ClipPtr Runtime::create(std::string_view symbolName) {
    ClipPtr clip = construct(symbolName);
    start(*clip);
    return clip;
}

Clip& Runtime::showRoot(std::string_view symbolName) {
    ClipPtr root = construct(symbolName);
    stage_.setRoot(root);
    start(*root);
    return *root;
}

void Runtime::start(Clip& clip) {
    Clip::PendingScripts pending;
    clip.enterFrame(1, pending);
    clip.onConstructed();
    Clip::runPending(pending);
}

void Runtime::press(Point p) {
    stage_.press(p);
    releaseRetired();
}

void Runtime::release(Point p) {
    stage_.release(p);
    releaseRetired();
}

void Runtime::frameTick() {
    ++tickSerial_;
    tweens_.update();
    const ClipPtr root = stage_.rootPtr();
    if (!root) return;
    ticking_ = true;
    if (!root->tickIdle_) advancePlayheads(*root);
    ticking_ = false;
}

// Parent first, then children in stacking order. A clip born during this tick
// waits for the next one. A clip removed during the tick is retired, not freed,
// until the tick ends, so the lists can hold plain pointers. A subtree where
// nothing plays on is passed by until something in it plays or is added.
void Runtime::advancePlayheads(Clip& clip, std::size_t depth) {
    clip.tickWoken_ = false;
    if (clip.isPlaying() && clip.birthTick() != tickSerial_) clip.advanceOneFrame();
    if (clip.disposed()) return;
    bool idle = !clip.isPlaying() || clip.totalFrames() <= 1;
    if (!clip.children().empty()) {
        if (tickChildren_.size() <= depth) tickChildren_.resize(depth + 1);
        std::vector<Clip*>& children = tickChildren_[depth];  // a deque's elements stay put as it grows
        children.clear();
        for (const ClipPtr& child : clip.children()) children.push_back(child.get());
        for (Clip* const child : children) {
            if (child->disposed() || child->parent() != &clip) continue;
            if (!child->tickIdle_) advancePlayheads(*child, depth + 1);
            idle = idle && child->tickIdle_;
        }
    }
    clip.tickIdle_ = idle && !clip.tickWoken_;
}

void Runtime::releaseRetired() {
    if (ticking_) return;  // the tick's own step releases them
    while (!retired_.empty()) {
        std::vector<ClipPtr> batch;
        batch.swap(retired_);
    }
}

}  // namespace tessera
