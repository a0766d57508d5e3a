/*
 * Runs events, timers and frames in simulated time. advanceTo hops from one due moment to the next
 * and calls the handlers at each. Timers wait in a priority queue, and a TimerHandle shares only
 * an active flag with its timer, so a stopped timer stays queued until it reaches the top and is
 * dropped.
 */
#include "platform/clock.h"

#include "platform/clip.h"

#include <algorithm>
#include <limits>

namespace tessera {

void TimerHandle::stop() {
    if (const auto state = state_.lock()) state->active = false;
}

bool TimerHandle::running() const {
    const auto state = state_.lock();
    return state && state->active;
}

Clock::Clock(EventQueue& events, int frameRate) : events_(events), frameRate_(std::max(1, frameRate)) {}

std::int64_t Clock::nextFrameAt() const {
    // Multiplying before dividing keeps rounding from adding up: at 30 frames a second they fall
    // at 33, 66 and 100 ms.
    return static_cast<std::int64_t>((frameIndex_ + 1) * 1000 / static_cast<std::uint64_t>(frameRate_));
}

TimerHandle Clock::every(std::int64_t intervalMs, std::function<void()> action, std::weak_ptr<const Clip> guard) {
    // An interval of 0 would run for ever within one moment.
    const std::int64_t interval = std::max<std::int64_t>(1, intervalMs);
    return schedule(interval, interval, std::move(action), std::move(guard));
}

TimerHandle Clock::after(std::int64_t delayMs, std::function<void()> action, std::weak_ptr<const Clip> guard) {
    return schedule(std::max<std::int64_t>(0, delayMs), 0, std::move(action), std::move(guard));
}

TimerHandle Clock::schedule(std::int64_t delay, std::int64_t interval, std::function<void()> action,
                            std::weak_ptr<const Clip> guard) {
    auto state = std::make_shared<TimerHandle::State>();
    const std::uint64_t id = nextId_++;
    TimerHandle handle(state, id);
    // Noted now, because later a guard whose clip has died looks the same as no guard.
    const bool guarded = !guard.expired();
    timers_.push(
        {now_ + delay, nextOrder_++, interval, id, std::move(state), std::move(action), std::move(guard), guarded});
    return handle;
}

std::size_t Clock::pendingTimers() const { return timers_.size(); }

bool Clock::guardAllows(const Timer& timer) {
    if (!timer.guarded) return true;
    const auto clip = timer.guard.lock();
    return clip && !clip->disposed();
}

std::int64_t Clock::nextTimerDue() {
    while (!timers_.empty() && !timers_.top().state->active) timers_.pop();
    return timers_.empty() ? std::numeric_limits<std::int64_t>::max() : timers_.top().due;
}

void Clock::runTimersDue(std::int64_t moment) {
    while (nextTimerDue() <= moment) {
        // Taken off the queue before the action runs, since the action may start timers of its
        // own.
        Timer timer = timers_.top();
        timers_.pop();
        if (!guardAllows(timer)) {
            timer.state->active = false;
            continue;
        }
        if (timer.interval > 0) {
            // Re-armed before the action, so the action can stop its own timer through the shared
            // state. Counting from the due time keeps the rhythm: due at 20 with interval 10 gives
            // 30.
            Timer again = timer;
            again.due = timer.due + timer.interval;
            again.order = nextOrder_++;
            timers_.push(std::move(again));
        } else {
            timer.state->active = false;
        }
        timer.action();
    }
}

void Clock::advanceTo(std::int64_t ms) {
    while (true) {
        const std::int64_t frameAt = nextFrameAt();
        const std::int64_t moment = std::min(nextTimerDue(), frameAt);
        if (moment > ms) break;
        now_ = std::max(now_, moment);
        events_.deliver();
        runTimersDue(moment);
        if (frameAt == moment) {
            ++frameIndex_;
            if (frameHandler_) frameHandler_();
        }
        if (stepHandler_) stepHandler_();
    }
    now_ = std::max(now_, ms);
    // Delivers what the last step posted, or what was waiting when no step fell due.
    events_.deliver();
    if (stepHandler_) stepHandler_();
}

}  // namespace tessera
