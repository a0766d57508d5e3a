#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace tessera {

// Platform events (network change, lifecycle, ad answers) reach the game through
// this queue. Any thread may post; only the game thread delivers, between steps
// of the clock, so a handler never runs inside the call that caused it.
class EventQueue {
public:
    using Event = std::function<void()>;

    void post(Event event);

    // Runs the events that were queued before this call, in arrival order.
    // Events posted while delivering wait for the next call.
    void deliver();

    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<Event> pending_;
};

}  // namespace tessera
