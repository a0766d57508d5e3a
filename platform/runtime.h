#pragma once

#include "platform/clip.h"
#include "platform/clip_registry.h"
#include "platform/clock.h"
#include "platform/event_queue.h"
#include "platform/library.h"
#include "platform/stage.h"
#include "platform/tween.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace tessera {

struct RuntimeOptions {
    double stageWidth = 800;
    double stageHeight = 480;
    int frameRate = 30;
};

// One game's runtime: the library it draws from, the bindings of its classes,
// its clock, tweens, stage and event queue. Nothing here is shared between games
// but the read-only library.
class Runtime {
public:
    Runtime(const Library& library, const ClipRegistry& registry, RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const Library& library() const { return library_; }
    Clock& clock() { return clock_; }
    Tweener& tweens() { return tweens_; }
    Stage& stage() { return stage_; }
    const Stage& stage() const { return stage_; }
    EventQueue& events() { return events_; }
    std::int64_t now() const { return clock_.now(); }

    // A new clip of the symbol, its frame-1 subtree built and its frame-1
    // scripts run. An unknown symbol gives an empty clip and a line on stderr.
    ClipPtr create(std::string_view symbolName);
    // Creates the root and shows it on the stage.
    Clip& showRoot(std::string_view symbolName);
    // Disposes the root and everything under it.
    void endRoot();

    void advanceTo(std::int64_t ms) { clock_.advanceTo(ms); }
    void advanceBy(std::int64_t ms) { clock_.advanceBy(ms); }

    // Touch input from a frontend or a test, in stage coordinates.
    void press(Point p);
    void move(Point p) { stage_.move(p); }
    void release(Point p);

    // Used by clips.
    ClipPtr construct(std::string_view symbolName);
    std::uint64_t tickSerial() const { return tickSerial_; }
    void retire(ClipPtr clip) { retired_.push_back(std::move(clip)); }

private:
    void start(Clip& clip);
    void frameTick();
    void advancePlayheads(Clip& clip, std::size_t depth = 0);
    void releaseRetired();

    const Library& library_;
    const ClipRegistry& registry_;
    EventQueue events_;
    Clock clock_;
    Tweener tweens_;
    Stage stage_;
    Symbol missingSymbol_;
    std::uint64_t tickSerial_ = 0;
    std::vector<ClipPtr> retired_;
    // Each depth's children as they were when the tick reached them, kept
    // between ticks so that a tick allocates nothing (ticks never nest: only a
    // frontend or a test moves the clock).
    std::deque<std::vector<Clip*>> tickChildren_;
    bool ticking_ = false;
};

}  // namespace tessera
