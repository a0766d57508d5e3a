#pragma once

#include "platform/ads/ad_service.h"
#include "platform/service_events.h"

namespace tessera {

// The ad reports, each posted to the event queue.
class AdNotifier {
public:
    explicit AdNotifier(EventQueue& queue) : events_(queue) {}

    void subscribe(AdEvents events) { events_.subscribe(std::move(events)); }

    void received(AdKind kind) { events_.post(&AdEvents::received, kind); }
    void failed(AdKind kind) { events_.post(&AdEvents::failed, kind); }
    void screenDismissed(FullScreenAd ad) { events_.post(&AdEvents::screenDismissed, ad); }
    void rewardedClosed(bool watchedToEnd) { events_.post(&AdEvents::rewardedClosed, watchedToEnd); }
    // What a full-screen ad reports when the player closes it.
    void closed(FullScreenAd ad, bool watchedToEnd) {
        screenDismissed(ad);
        if (ad == FullScreenAd::rewarded) rewardedClosed(watchedToEnd);
    }

private:
    ServiceEvents<AdEvents> events_;
};

}  // namespace tessera
