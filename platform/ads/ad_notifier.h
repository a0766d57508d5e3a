#pragma once

#include "platform/ads/ad_service.h"
#include "platform/event_queue.h"

#include <memory>

namespace tessera {

// Holds the subscribed handlers and posts each report to the event queue. A
// report still queued when its service is gone is dropped.
class AdNotifier {
public:
    explicit AdNotifier(EventQueue& events) : events_(events), handlers_(std::make_shared<AdEvents>()) {}

    void subscribe(AdEvents events) { *handlers_ = std::move(events); }

    void received(AdKind kind) { post(&AdEvents::received, kind); }
    void failed(AdKind kind) { post(&AdEvents::failed, kind); }
    void screenDismissed(FullScreenAd ad) { post(&AdEvents::screenDismissed, ad); }
    void rewardedClosed(bool watchedToEnd) { post(&AdEvents::rewardedClosed, watchedToEnd); }
    // What a full-screen ad reports when the player closes it.
    void closed(FullScreenAd ad, bool watchedToEnd) {
        screenDismissed(ad);
        if (ad == FullScreenAd::rewarded) rewardedClosed(watchedToEnd);
    }

private:
    template <class Handler, class Argument>
    void post(Handler AdEvents::*member, Argument argument) {
        events_.post([weak = std::weak_ptr<AdEvents>(handlers_), member, argument] {
            const auto handlers = weak.lock();
            if (!handlers) return;
            // A copy, so a handler may subscribe anew while it runs.
            const Handler handler = (*handlers).*member;
            if (handler) handler(argument);
        });
    }

    EventQueue& events_;
    std::shared_ptr<AdEvents> handlers_;
};

}  // namespace tessera
