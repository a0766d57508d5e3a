#include "ads/advertising.h"

#include "ads/ads_context.h"
#include "ads/game_config.h"
#include "platform/clip.h"
#include "platform/services.h"
#include "state/my_var.h"
#include "ads/walkthrough.h"

namespace tessera {
namespace {

constexpr const char* kCountdownLabel = "adv";

std::string unitOf(const GameConfig& config, FullScreenAd ad) {
    return std::string(ad == FullScreenAd::interstitial ? config.adUnits.interstitial : config.adUnits.rewarded);
}

}  // namespace

void Advertising::setUp() {
    AdService* service = ads_.services().ads.get();
    if (!service || !service->supported()) return;
    service->initialise(std::string(ads_.config().adUnits.banner));
    // The service answers through the event queue; by then the main timeline may
    // be gone. (Its own weak reference is not set yet while it is being built.)
    const auto alive = [this, guard = std::weak_ptr<const bool>(lifetime_)] {
        return !guard.expired() && ads_.showing();
    };
    AdEvents events;
    events.received = [this, alive](AdKind kind) {
        if (alive()) onReceiveAd(kind);
    };
    events.failed = [this, alive](AdKind kind) {
        if (alive()) onFailedReceiveAd(kind);
    };
    events.screenDismissed = [this, alive](FullScreenAd ad) {
        if (alive()) onScreenDismissed(ad);
    };
    events.rewardedClosed = [this, alive](bool watched) {
        if (alive()) onRewardedVideoClosed(watched);
    };
    service->subscribe(std::move(events));
}

void Advertising::destroyAd() {
    if (ads_.services().ads) ads_.services().ads->destroyBanner();
    smartVis2 = false;
}

void Advertising::showSmartBanner() {
    if (smartVis2) return;
    smartVis1 = true;
    destroyAd();
    if (ads_.services().ads) ads_.services().ads->showBanner(BannerSize::smart);
}

void Advertising::showAdBottomCenter() {
    if (smartVis1) return;
    smartVis2 = true;
    if (ads_.services().ads) ads_.services().ads->showBanner(BannerSize::standard);
}

void Advertising::banner_new() {
    if (ads_.playing()) showSmartBanner();
}

void Advertising::load(FullScreenAd ad, bool showWhenLoaded) {
    // A refused load is dropped: the ad of its kind that is on its way will do.
    if (ads_.services().ads) {
        ads_.services().ads->load(ad, unitOf(ads_.config(), ad), showWhenLoaded ? AfterLoad::show : AfterLoad::keep);
    }
}

void Advertising::showIfReady(FullScreenAd ad) {
    AdService* service = ads_.services().ads.get();
    if (service && service->isReady(ad)) service->show(ad);
}

void Advertising::showInterstitialAd() { load(FullScreenAd::interstitial, true); }
void Advertising::preloadInterstitialAd() { load(FullScreenAd::interstitial, false); }
void Advertising::showPendingInterstitial() { showIfReady(FullScreenAd::interstitial); }
void Advertising::preloadRewardedVideoAd() { load(FullScreenAd::rewarded, false); }
void Advertising::showPendingRewardedVideo() { showIfReady(FullScreenAd::rewarded); }

void Advertising::onFailedReceiveAd(AdKind kind) {
    smartVis1 = false;
    if (kind == AdKind::interstitial) preloadInterstitialAd();
    if (!ads_.record().screenDismiss && kind == AdKind::rewarded) preloadRewardedVideoAd();
    if (kind != AdKind::interstitial && ads_.playing()) showAdBottomCenter();
}

void Advertising::onReceiveAd(AdKind) {
    if (Clip* text = ads_.part("ftxt")) text->setText("success");
    if (smartVis1) smartVis2 = false;
}

void Advertising::onScreenDismissed(FullScreenAd ad) {
    preloadInterstitialAd();
    if (ad == FullScreenAd::rewarded) preloadRewardedVideoAd();
}

void Advertising::onRewardedVideoClosed(bool) {
    preloadRewardedVideoAd();
    ads_.walkthrough().unlockAfterVideo();
}

Clip* Advertising::holder() const { return ads_.part("nMc"); }

void Advertising::startCountdownAnimation() {
    if (Clip* nMc = holder()) nMc->gotoAndStop(kCountdownLabel);
}

bool Advertising::countdownAnimationShowing() const {
    const Clip* nMc = holder();
    return nMc && nMc->currentLabel() == kCountdownLabel;
}

Clip* Advertising::countdownAnimation() const {
    Clip* nMc = holder();
    return nMc && countdownAnimationShowing() ? nMc->child("ins") : nullptr;
}

}  // namespace tessera
