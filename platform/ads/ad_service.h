#pragma once

#include "platform/ads/ad_kind.h"

#include <functional>
#include <string>

namespace tessera {

// What the ad service reports. Every handler runs from the event queue, on a
// later turn than the request that caused it; an unset handler is skipped.
struct AdEvents {
    std::function<void(AdKind)> received{};
    std::function<void(AdKind)> failed{};
    std::function<void(FullScreenAd)> screenDismissed{};
    std::function<void(bool watchedToEnd)> rewardedClosed{};
};

enum class AfterLoad { keep, show };

// The game's view of a mobile ad service. On a platform without one every
// request does nothing (see UnsupportedAds).
class AdService {
public:
    virtual ~AdService() = default;

    virtual bool supported() const = 0;
    virtual void initialise(const std::string& bannerUnit) = 0;
    // Replaces the handlers subscribed before.
    virtual void subscribe(AdEvents events) = 0;

    // Requests a banner centred at the bottom of the screen, replacing the one
    // standing or loading.
    virtual void showBanner(BannerSize size) = 0;
    virtual void destroyBanner() = 0;

    // Refused (false, and no event) while an ad of that kind is loading or
    // showing; a ready ad that was never shown is replaced.
    virtual bool load(FullScreenAd ad, const std::string& unit, AfterLoad then) = 0;
    virtual bool isReady(FullScreenAd ad) const = 0;
    // The ad covers the screen: the player cannot play until it is closed.
    virtual bool showing(FullScreenAd ad) const = 0;
    // Shows the ready ad; false and nothing happens when none is ready.
    virtual bool show(FullScreenAd ad) = 0;
};

}  // namespace tessera
