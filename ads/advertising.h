#pragma once

#include "ads/ad_retries.h"
#include "platform/ads/ad_kind.h"

#include <memory>

namespace tessera {

class AdsContext;
class Clip;

// The game's side of the ad service: the banner and its fallback, preloading,
// the timed interstitial and the handlers of the service's events.
class Advertising {
public:
    explicit Advertising(AdsContext& ads);

    // Construction of the main timeline: initialise the service, subscribe.
    void setUp();

    void destroyAd();
    void showSmartBanner();
    void showAdBottomCenter();
    void banner_new();  // the banner again while a game is being played
    void showInterstitialAd();
    void preloadInterstitialAd();
    void showPendingInterstitial();
    void preloadRewardedVideoAd();
    void showPendingRewardedVideo();

    void onFailedReceiveAd(AdKind kind);
    void onReceiveAd(AdKind kind);
    void onScreenDismissed(FullScreenAd ad);
    void onRewardedVideoClosed(bool watchedToEnd);

    // Sends the countdown holder to its animation ("adv").
    void startCountdownAnimation();
    bool countdownAnimationShowing() const;
    // An interstitial or a rewarded video covers the game.
    bool fullScreenAdShowing() const;
    // The running countdown animation `ins`, while the holder is on "adv".
    Clip* countdownAnimation() const;

    bool smartVis1 = false;
    bool smartVis2 = false;

    const AdRetries& retries() const { return retries_; }

private:
    void requestBanner(BannerSize size);
    void load(FullScreenAd ad, bool showWhenLoaded);
    void showIfReady(FullScreenAd ad);
    Clip* holder() const;

    AdsContext& ads_;
    AdRetries retries_;
    // Expires with this object, so a late answer of the service calls no one.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace tessera
