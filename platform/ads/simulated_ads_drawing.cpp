/*
 * Draws the placeholder ads from the current state and clock without changing either, the banner
 * first so that a full-screen ad covers it.
 */
#include "platform/ads/simulated_ads.h"

#include <string>

namespace tessera {

namespace {

constexpr Color bannerFill{250, 220, 90, 255};
constexpr Color screenFill{25, 30, 45, 240};
constexpr Color captionColour{255, 255, 255, 255};
constexpr Color bannerCaptionColour{40, 40, 40, 255};

// Rounds up to whole seconds: 4001 ms reads 5 and 1 ms still reads 1. The caller passes only
// positive times, so 0 never appears.
std::string countdownText(FullScreenAd ad, std::int64_t remainingMs) {
    const std::int64_t seconds = (remainingMs + 999) / 1000;
    const std::string prefix = ad == FullScreenAd::interstitial ? "Close in " : "Reward in ";
    return prefix + std::to_string(seconds);
}

}  // namespace

void SimulatedAds::drawInto(DrawList& out) const {
    if (bannerShown()) drawBanner(out);
    if (const auto ad = shownAd()) drawFullScreen(out, *ad);
}

void appendBanner(DrawList& out, const Rect& box) {
    appendPanel(out, box, bannerFill);
    appendCaption(out, box, "Ad", 24, bannerCaptionColour, true);
}

void SimulatedAds::drawBanner(DrawList& out) const { appendBanner(out, bannerBox(banner_.size, config_.screen)); }

void SimulatedAds::drawFullScreen(DrawList& out, FullScreenAd ad) const {
    const Rect whole = fullScreenBox(config_.screen);
    appendPanel(out, whole, screenFill);
    const std::string title = ad == FullScreenAd::interstitial ? "Interstitial ad" : "Rewarded video";
    appendCaption(out, {0, whole.h * 0.35, whole.w, 48}, title, 36, captionColour, true);

    const std::int64_t remaining = remainingMs(ad);
    if (remaining > 0)
        appendCaption(out, {0, whole.h * 0.55, whole.w, 32}, countdownText(ad, remaining), 24, captionColour);

    // The same rule as in takeTouch(), so the button is drawn exactly when a touch on it counts.
    // Change both together. A video's button reads "Skip" until the countdown ends, then "Close".
    const bool closable = remaining <= 0;
    if (closable || ad == FullScreenAd::rewarded)
        appendButton(out, {closeButtonBox(config_.screen), closable ? "Close" : "Skip"});
}

}  // namespace tessera
