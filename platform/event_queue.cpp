/*
 * Hands callbacks from posting threads to the delivering one through a mutex-guarded deque.
 */
#include "platform/event_queue.h"

namespace tessera {

void EventQueue::post(Event event) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(event));
}

void EventQueue::deliver() {
    std::deque<Event> batch;
    {
        const std::lock_guard lock(mutex_);
        // Swapping lets handlers run without the lock, so they may post.
        batch.swap(pending_);
    }
    for (auto& event : batch) {
        if (event) event();
    }
}

bool EventQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace tessera
