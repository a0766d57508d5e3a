/*
 * Answers ad requests from a clock instead of a network: a request puts the banner or a
 * full-screen slot into loading and starts a timer, whose callback decides between fill and
 * failure and tells the notifier. A full-screen ad then goes from ready to showing until a touch
 * on its close button ends it. Its countdown has no timer; it is worked out from the clock
 * whenever it is needed.
 */
#include "platform/ads/simulated_ads.h"

#include "platform/log.h"

namespace tessera {

namespace {

constexpr std::array<FullScreenAd, 2> fullScreenAds{FullScreenAd::interstitial, FullScreenAd::rewarded};

}  // namespace

SimulatedAds::SimulatedAds(Clock& clock, EventQueue& events, SimulatedAdsConfig config)
    : clock_(clock), notifier_(events), config_(config), random_(config.seed) {}

// The timer callbacks capture this, so pending answers are stopped before the members they use go
// away.
SimulatedAds::~SimulatedAds() {
    banner_.answer.stop();
    for (FullScreen& each : screens_) each.answer.stop();
}

void SimulatedAds::initialise(const std::string& bannerUnit) { bannerUnit_ = bannerUnit; }

bool SimulatedAds::nextRequestFills(AdKind kind) {
    int& scripted = scriptedFailures_[indexOf(kind)];
    // A scripted failure is used up first, so it wins over the settings and takes no random draw.
    if (scripted > 0) {
        --scripted;
        return false;
    }
    const SimulatedAdKind& settings = config_.kinds[indexOf(kind)];
    if (!settings.fill) return false;
    if (settings.failureRate <= 0) return true;
    // Draws lie from 0 up to 1: at a rate of 0.25, a draw of 0.1 fails and one of 0.6 fills.
    return std::uniform_real_distribution<double>(0, 1)(random_) >= settings.failureRate;
}

void SimulatedAds::showBanner(BannerSize size) {
    banner_.answer.stop();
    banner_.state = BannerState::loading;
    banner_.size = size;
    banner_.answer = clock_.after(settings(AdKind::banner).loadDelayMs, [this] { answerBanner(); });
}

void SimulatedAds::answerBanner() {
    // The unit is tested first, so a request without one fails without using up a scripted
    // failure.
    const bool fills = !bannerUnit_.empty() && nextRequestFills(AdKind::banner);
    if (bannerUnit_.empty()) logLine("ads: a banner was requested before the service was initialised");
    banner_.state = fills ? BannerState::shown : BannerState::none;
    if (fills) {
        notifier_.received(AdKind::banner);
    } else {
        notifier_.failed(AdKind::banner);
    }
}

void SimulatedAds::destroyBanner() {
    banner_.answer.stop();
    banner_.state = BannerState::none;
}

bool SimulatedAds::load(FullScreenAd ad, const std::string& unit, AfterLoad then) {
    FullScreen& target = screen(ad);
    if (!target.slot.beginLoad(unit, then == AfterLoad::show)) return false;
    target.answer = clock_.after(settings(kindOf(ad)).loadDelayMs, [this, ad] { answerLoad(ad); });
    return true;
}

void SimulatedAds::answerLoad(FullScreenAd ad) {
    FullScreenSlot& answered = slot(ad);
    if (!nextRequestFills(kindOf(ad))) {
        answered.failLoad();
        notifier_.failed(kindOf(ad));
        return;
    }
    answered.finishLoad();
    notifier_.received(kindOf(ad));
    // show() still refuses while the other ad is up, which leaves this one ready.
    if (answered.showWhenLoaded()) show(ad);
}

bool SimulatedAds::show(FullScreenAd ad) {
    // One full-screen ad at a time; the other stays ready.
    if (shownAd()) return false;
    FullScreen& target = screen(ad);
    if (!target.slot.beginShow()) return false;
    target.shownAt = clock_.now();
    return true;
}

std::optional<FullScreenAd> SimulatedAds::shownAd() const {
    for (const FullScreenAd ad : fullScreenAds) {
        if (slot(ad).showing()) return ad;
    }
    return std::nullopt;
}

// Can go below zero: 5000 ms shown at 2000 leaves 3000 at 4000, and -1000 at 8000.
std::int64_t SimulatedAds::remainingMs(FullScreenAd ad) const {
    const std::int64_t duration =
        ad == FullScreenAd::interstitial ? config_.interstitialCloseAfterMs : config_.rewardedCloseAfterMs;
    return duration - (clock_.now() - screens_[static_cast<std::size_t>(ad)].shownAt);
}

// A video skipped early reports watched as false; an interstitial gets here only after its
// countdown.
void SimulatedAds::close(FullScreenAd ad) {
    const bool watched = countdownOver(ad);
    slot(ad).close();
    notifier_.closed(ad, watched);
}

bool SimulatedAds::takeTouch(Point screenPoint) {
    if (const auto ad = shownAd()) {
        // The button is there from the start only for the video, as "Skip".
        const bool buttonShown = *ad == FullScreenAd::rewarded || countdownOver(*ad);
        if (buttonShown && closeButtonBox(config_.screen).contains(screenPoint)) close(*ad);
        return true;
    }
    return bannerShown() && bannerBox(banner_.size, config_.screen).contains(screenPoint);
}

}  // namespace tessera
