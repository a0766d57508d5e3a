/*
 * Refuses whatever is asked of it: loads and shows return false, and no ad is ever ready or
 * showing.
 */
#pragma once

#include "platform/ads/ad_service.h"

namespace tessera {

// A platform without an ad service: every request does nothing.
class UnsupportedAds final : public AdService {
public:
    bool supported() const override { return false; }
    void initialise(const std::string&) override {}
    // The events are dropped, so a caller must not wait for an answer.
    void subscribe(AdEvents) override {}
    void showBanner(BannerSize) override {}
    void destroyBanner() override {}
    bool load(FullScreenAd, const std::string&, AfterLoad) override { return false; }
    bool isReady(FullScreenAd) const override { return false; }
    bool showing(FullScreenAd) const override { return false; }
    bool show(FullScreenAd) override { return false; }
};

}  // namespace tessera
