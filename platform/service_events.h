#pragma once

#include "platform/event_queue.h"

#include <memory>

namespace tessera {

// The handlers a service's user subscribed (a struct of std::function
// members), and the posting of each report to the event queue so it runs on a
// later turn. A report still queued when its service is gone is dropped.
template <class Events>
class ServiceEvents {
public:
    explicit ServiceEvents(EventQueue& queue) : queue_(queue), handlers_(std::make_shared<Events>()) {}

    void subscribe(Events events) { *handlers_ = std::move(events); }

    template <class Handler, class... Arguments>
    void post(Handler Events::*member, Arguments... arguments) {
        queue_.post([weak = std::weak_ptr<Events>(handlers_), member, arguments...] {
            const auto handlers = weak.lock();
            if (!handlers) return;
            // A copy, so a handler may subscribe anew while it runs.
            const Handler handler = (*handlers).*member;
            if (handler) handler(arguments...);
        });
    }

private:
    EventQueue& queue_;
    std::shared_ptr<Events> handlers_;
};

}  // namespace tessera
