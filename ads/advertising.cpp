/*
 * Turns the game's wishes for banners and full-screen ads into calls on the ad service, and
 * answers the service's events. setUp() subscribes the handlers, and from then on events drive
 * further loads: a failure asks retries_ for a paced re-request, an arrival resets that pacing,
 * and a closed ad preloads the next. Requests have to be marked in retries_ as sent, or a retry
 * could go out beside one still unanswered. smartVis1 and smartVis2 decide between the two
 * banners: while one is set, the other banner's request is turned away.
 */
#include "ads/advertising.h"

#include "ads/ads_context.h"
#include "ads/game_config.h"
#include "ads/walkthrough.h"
#include "platform/clip.h"
#include "platform/services.h"
#include "state/my_var.h"

namespace tessera {
namespace {

constexpr const char* kCountdownLabel = "adv";

std::string unitOf(const GameConfig& config, FullScreenAd ad) {
    return std::string(ad == FullScreenAd::interstitial ? config.adUnits.interstitial : config.adUnits.rewarded);
}

}  // namespace

Advertising::Advertising(AdsContext& ads) : ads_(ads), retries_(ads.clock()) {}

void Advertising::setUp() {
    AdService* service = ads_.services().ads.get();
    // Nothing is subscribed without a supported service, so no handler ever runs.
    if (!service || !service->supported()) return;
    service->initialise(std::string(ads_.config().adUnits.banner));
    // The service answers through the event queue; by then the main timeline may
    // be gone. (Its own weak reference is not set yet while it is being built.)
    const auto alive = [this, guard = std::weak_ptr<const bool>(lifetime_)] {
        // The guard is tested first because ads_ is read through `this`, which no longer exists
        // once the guard has expired.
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
    if (ads_.services().ads) {
        ads_.services().ads->destroyBanner();
        // A banner request left marked as outstanding would make retry() drop each later banner
        // request.
        retries_.withdrawn(AdKind::banner);
    }
    smartVis2 = false;
}

void Advertising::requestBanner(BannerSize size) {
    if (!ads_.services().ads) return;
    ads_.services().ads->showBanner(size);
    retries_.sent(AdKind::banner);
}

void Advertising::showSmartBanner() {
    if (smartVis2) return;
    smartVis1 = true;
    // This has to come before the new request: it withdraws the old banner's mark, and done
    // afterwards it would destroy the new banner and clear its mark.
    destroyAd();
    requestBanner(BannerSize::smart);
}

void Advertising::showAdBottomCenter() {
    if (smartVis1) return;
    smartVis2 = true;
    requestBanner(BannerSize::standard);
}

void Advertising::banner_new() {
    if (ads_.playing()) showSmartBanner();
}

void Advertising::load(FullScreenAd ad, bool showWhenLoaded) {
    // A refused load is dropped: the ad of its kind that is on its way will do.
    AdService* service = ads_.services().ads.get();
    // Only an accepted load is marked as sent, since a mark that no answer clears would hold back
    // later retries of the kind.
    if (service && service->load(ad, unitOf(ads_.config(), ad), showWhenLoaded ? AfterLoad::show : AfterLoad::keep)) {
        retries_.sent(kindOf(ad));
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

// Each re-request is paced by its kind; when its wait is over it asks again
// only if the reason for it still holds.
void Advertising::onFailedReceiveAd(AdKind kind) {
    // This goes before the retries below: it clears the outstanding mark, without which retry()
    // would return at once, and raises the count that sets the wait.
    retries_.failed(kind);
    smartVis1 = false;
    if (kind == AdKind::interstitial) {
        retries_.retry(AdKind::interstitial, [this] {
            if (ads_.showing()) preloadInterstitialAd();
        });
    }
    // Once screenDismiss is set the walkthrough is open without a video, so a failed rewarded load
    // is not repeated. The check is made again after the wait because the unlock can happen
    // meanwhile.
    if (!ads_.record().screenDismiss && kind == AdKind::rewarded) {
        retries_.retry(AdKind::rewarded, [this] {
            if (ads_.showing() && !ads_.record().screenDismiss) preloadRewardedVideoAd();
        });
    }
    if (kind != AdKind::interstitial && ads_.playing()) {
        // The wait follows the banner's own failures, whichever kind failed. smartVis1 was cleared
        // above, so showAdBottomCenter() goes ahead unless a smart banner was asked for during the
        // wait.
        retries_.retry(AdKind::banner, [this] {
            if (ads_.playing()) showAdBottomCenter();
        });
    }
}

void Advertising::onReceiveAd(AdKind kind) {
    retries_.received(kind);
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

bool Advertising::fullScreenAdShowing() const {
    const AdService* service = ads_.services().ads.get();
    return service && (service->showing(FullScreenAd::interstitial) || service->showing(FullScreenAd::rewarded));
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
    // Null both when the holder is not in the current frame and when it rests on another label, so
    // callers have to test the result.
    return nMc && countdownAnimationShowing() ? nMc->child("ins") : nullptr;
}

}  // namespace tessera
