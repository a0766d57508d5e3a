#pragma once

#include "platform/event_queue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace tessera {

class Clip;

// Stops a timer; a handle outliving its clock or its timer does nothing.
class TimerHandle {
public:
    TimerHandle() = default;
    void stop();
    bool running() const;
    std::uint64_t id() const { return id_; }  // a number the game may store; 0 for none

private:
    friend class Clock;
    struct State {
        bool active = true;
    };
    TimerHandle(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
};

// The game's one clock, in milliseconds. Time moves only through advanceTo, in
// steps: a step is the next moment at which a timer or a frame is due. At each
// step, in this fixed order:
//   1. platform events queued before the step are delivered, in arrival order;
//   2. timers due at that moment run, earliest due first, then in the order they
//      were started (a repeating timer counts as started again when it re-arms);
//   3. if a frame is due, the frame handler runs (the runtime steps tweens, then
//      playheads).
// Frames fall at floor(k * 1000 / frameRate) ms for k = 1, 2, ...
class Clock {
public:
    explicit Clock(EventQueue& events, int frameRate = 30);

    std::int64_t now() const { return now_; }
    int frameRate() const { return frameRate_; }
    std::uint64_t framesRun() const { return frameIndex_; }
    std::int64_t nextFrameAt() const;

    // A guard clip that has been disposed turns the timer into a no-op.
    TimerHandle every(std::int64_t intervalMs, std::function<void()> action, std::weak_ptr<const Clip> guard = {});
    TimerHandle after(std::int64_t delayMs, std::function<void()> action, std::weak_ptr<const Clip> guard = {});

    void setFrameHandler(std::function<void()> handler) { frameHandler_ = std::move(handler); }
    // Called once after every step, when the game is at rest.
    void setStepHandler(std::function<void()> handler) { stepHandler_ = std::move(handler); }

    void advanceTo(std::int64_t ms);
    void advanceBy(std::int64_t ms) { advanceTo(now_ + ms); }
    std::size_t pendingTimers() const;

private:
    struct Timer {
        std::int64_t due;
        std::uint64_t order;
        std::int64_t interval;  // 0: one-shot
        std::uint64_t id;
        std::shared_ptr<TimerHandle::State> state;
        std::function<void()> action;
        std::weak_ptr<const Clip> guard;
        bool guarded;
    };
    struct Later {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    TimerHandle schedule(std::int64_t delay, std::int64_t interval, std::function<void()> action,
                         std::weak_ptr<const Clip> guard);
    std::int64_t nextTimerDue();
    void runTimersDue(std::int64_t moment);
    static bool guardAllows(const Timer& timer);

    EventQueue& events_;
    int frameRate_;
    std::int64_t now_ = 0;
    std::uint64_t frameIndex_ = 0;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t nextId_ = 1;
    std::priority_queue<Timer, std::vector<Timer>, Later> timers_;
    std::function<void()> frameHandler_;
    std::function<void()> stepHandler_;
};

}  // namespace tessera
