#pragma once

#include "platform/ads/ad_notifier.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/full_screen_slot.h"
#include "platform/ads/simulated_ad_layout.h"
#include "platform/clock.h"
#include "platform/overlay.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace tessera {

struct SimulatedAdKind {
    bool fill = true;                // false: every request of this kind fails
    std::int64_t loadDelayMs = 800;  // from the request to its answer
    double failureRate = 0;          // share of filled requests that fail anyway, 0 to 1
};

struct SimulatedAdsConfig {
    std::array<SimulatedAdKind, adKindCount> kinds{};  // indexed by indexOf(AdKind)
    std::int64_t interstitialCloseAfterMs = 5000;      // countdown before its close button
    std::int64_t rewardedCloseAfterMs = 15000;         // length of the video
    ScreenLayout screen{};
    std::uint32_t seed = 1;  // for failureRate
};

// An ad service without a network: answers after a delay in the runtime's
// clock and draws placeholder ads: the banner in the strip below the stage,
// full-screen ads over the whole screen.
class SimulatedAds final : public AdService, public Overlay {
public:
    SimulatedAds(Clock& clock, EventQueue& events, SimulatedAdsConfig config = {});
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    bool supported() const override { return true; }
    void initialise(const std::string& bannerUnit) override;
    void subscribe(AdEvents events) override { notifier_.subscribe(std::move(events)); }
    void showBanner(BannerSize size) override;
    void destroyBanner() override;
    bool load(FullScreenAd ad, const std::string& unit, AfterLoad then) override;
    bool isReady(FullScreenAd ad) const override { return slot(ad).ready(); }
    bool show(FullScreenAd ad) override;

    void drawInto(DrawList& out) const override;
    bool takeTouch(Point screenPoint) override;

    // Changes take effect from the next request.
    SimulatedAdKind& settings(AdKind kind) { return config_.kinds[indexOf(kind)]; }
    // The next `count` requests of the kind fail, whatever the fill.
    void failNext(AdKind kind, int count = 1) { scriptedFailures_[indexOf(kind)] += count; }

    bool bannerShown() const { return banner_.state == BannerState::shown; }
    bool showing(FullScreenAd ad) const override { return slot(ad).showing(); }

private:
    enum class BannerState { none, loading, shown };
    struct Banner {
        BannerState state = BannerState::none;
        BannerSize size = BannerSize::smart;
        TimerHandle answer;
    };
    struct FullScreen {
        FullScreenSlot slot;
        TimerHandle answer;
        std::int64_t shownAt = 0;
    };

    bool nextRequestFills(AdKind kind);
    void answerBanner();
    void answerLoad(FullScreenAd ad);
    std::int64_t remainingMs(FullScreenAd ad) const;
    bool countdownOver(FullScreenAd ad) const { return remainingMs(ad) <= 0; }
    void close(FullScreenAd ad);
    std::optional<FullScreenAd> shownAd() const;
    FullScreenSlot& slot(FullScreenAd ad) { return screens_[static_cast<std::size_t>(ad)].slot; }
    const FullScreenSlot& slot(FullScreenAd ad) const { return screens_[static_cast<std::size_t>(ad)].slot; }
    FullScreen& screen(FullScreenAd ad) { return screens_[static_cast<std::size_t>(ad)]; }

    void drawBanner(DrawList& out) const;
    void drawFullScreen(DrawList& out, FullScreenAd ad) const;

    Clock& clock_;
    AdNotifier notifier_;
    SimulatedAdsConfig config_;
    std::mt19937 random_;
    std::array<int, adKindCount> scriptedFailures_{};
    std::string bannerUnit_;
    Banner banner_;
    std::array<FullScreen, 2> screens_{};
};

}  // namespace tessera
