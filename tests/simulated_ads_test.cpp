/*
 * Checks the simulated ad service from request to report, on a clock the tests move by hand. A
 * request starts a timer; its answer is posted to the event queue and delivered on a later step,
 * so handlers do not run inside the call that caused them. The fixture writes each report into
 * seen, which tests compare, or clear once the reports so far no longer matter. A full-screen ad
 * has to be loaded before it can be shown, and its closing is reported like an answer.
 */
#include "platform/ads/simulated_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessera {
namespace {

constexpr std::int64_t loadDelay = 800;
const std::string interstitialUnit = "test-interstitial";
const std::string rewardedUnit = "test-rewarded";

SimulatedAdsConfig testConfig() {
    SimulatedAdsConfig config;
    // The same delay for every kind lets one waitForAnswer serve them all.
    for (SimulatedAdKind& kind : config.kinds) kind.loadDelayMs = loadDelay;
    return config;
}

class SimulatedAdsTest : public ::testing::Test {
protected:
    SimulatedAdsTest() {
        ads.initialise("test-banner");
        ads.subscribe({
            [this](AdKind kind) { seen.push_back("received " + std::string(nameOf(kind))); },
            [this](AdKind kind) { seen.push_back("failed " + std::string(nameOf(kind))); },
            [this](FullScreenAd ad) { seen.push_back("dismissed " + std::string(nameOf(ad))); },
            [this](bool watched) { seen.push_back(watched ? "closed watched" : "closed early"); },
        });
    }

    // A banner has no full-screen counterpart, so fullScreenOf is empty for it and the request
    // goes through showBanner. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void request(AdKind kind) {
        if (const auto ad = fullScreenOf(kind)) {
            ASSERT_TRUE(ads.load(*ad, "unit", AfterLoad::keep));
        } else {
            ads.showBanner(BannerSize::smart);
        }
    }

    // Past the answer's timer and the step that delivers what it posted.
    void waitForAnswer() { clock.advanceBy(loadDelay + 100); }

    // Clears the report of the load at the end, so the test sees only what follows the showing.
    // The time since the showing is then still 0.
    void loadAndShow(FullScreenAd ad) {
        ASSERT_TRUE(ads.load(ad, "unit", AfterLoad::keep));
        waitForAnswer();
        ASSERT_TRUE(ads.show(ad));
        seen.clear();
    }

    const Point closeButton = closeButtonBox(ScreenLayout{}).centre();

    // The order matters: the clock is built on the queue, and the ads on both.
    EventQueue events;
    Clock clock{events};
    SimulatedAds ads{clock, events, testConfig()};
    std::vector<std::string> seen;
};

class SimulatedAdsFill : public SimulatedAdsTest, public ::testing::WithParamInterface<AdKind> {};

TEST_P(SimulatedAdsFill, WithoutFillTheRequestFailsOnALaterTurnWithItsKind) {
    const AdKind kind = GetParam();
    ads.settings(kind).fill = false;
    request(kind);
    // Delivers what is already queued without moving the clock, so an answer posted by the request
    // itself would show up here.
    events.deliver();
    EXPECT_TRUE(seen.empty()) << "answered inside the request";
    // Stops at 799 of 800 milliseconds, just before the timer is due.
    clock.advanceBy(loadDelay - 1);
    EXPECT_TRUE(seen.empty()) << "answered before the load delay";
    waitForAnswer();
    EXPECT_EQ(seen, std::vector<std::string>{"failed " + std::string(nameOf(kind))});
}

TEST_P(SimulatedAdsFill, ScriptedFailureHitsOnlyTheNextRequest) {
    const AdKind kind = GetParam();
    // Fill stays on, so the second request shows that the scripted failure is used up by the
    // first.
    ads.failNext(kind);
    request(kind);
    waitForAnswer();
    request(kind);
    waitForAnswer();
    const std::string name(nameOf(kind));
    EXPECT_EQ(seen, (std::vector<std::string>{"failed " + name, "received " + name}));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SimulatedAdsFill,
                         ::testing::Values(AdKind::banner, AdKind::interstitial, AdKind::rewarded),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

TEST_F(SimulatedAdsTest, LoadIsRefusedWhileLoadingOrShowingAndReplacesAReadyAd) {
    ASSERT_TRUE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep));
    EXPECT_FALSE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep)) << "while loading";
    EXPECT_TRUE(ads.load(FullScreenAd::rewarded, rewardedUnit, AfterLoad::keep)) << "the other kind is free";
    waitForAnswer();
    ASSERT_TRUE(ads.isReady(FullScreenAd::interstitial));

    EXPECT_TRUE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep)) << "replaces a ready ad";
    EXPECT_FALSE(ads.isReady(FullScreenAd::interstitial));
    waitForAnswer();
    ASSERT_TRUE(ads.show(FullScreenAd::interstitial));
    seen.clear();
    EXPECT_FALSE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep)) << "while showing";
    // Twice the delay is time enough for an answer if the refused load had started a timer after
    // all.
    clock.advanceBy(2 * loadDelay);
    EXPECT_TRUE(seen.empty()) << "a refused load reports nothing";
}

TEST_F(SimulatedAdsTest, ShowWithoutAReadyAdDoesNothing) {
    EXPECT_FALSE(ads.show(FullScreenAd::interstitial));
    ASSERT_TRUE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep));
    EXPECT_FALSE(ads.show(FullScreenAd::interstitial)) << "still loading";
    DrawList drawn;
    ads.drawInto(drawn);
    EXPECT_TRUE(drawn.empty());
    // With no ad showing, the touch is not taken and stays with the game.
    EXPECT_FALSE(ads.takeTouch({400, 240}));
}

TEST_F(SimulatedAdsTest, InterstitialClosesOnlyByItsButtonAfterTheCountdown) {
    ASSERT_TRUE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep));
    waitForAnswer();
    EXPECT_EQ(seen, std::vector<std::string>{"received interstitial"});
    ASSERT_TRUE(ads.show(FullScreenAd::interstitial));
    seen.clear();

    EXPECT_TRUE(ads.takeTouch({400, 240})) << "a full-screen ad takes every touch";
    // Taken like any other touch, but the button does not work yet. The short advance that follows
    // would deliver a dismissal if one had been posted.
    EXPECT_TRUE(ads.takeTouch(closeButton));
    clock.advanceBy(100);
    EXPECT_TRUE(ads.showing(FullScreenAd::interstitial)) << "no close button during the countdown";

    // Together with the 100 before, 5100 milliseconds have passed, beyond the countdown of 5000.
    clock.advanceBy(5000);
    EXPECT_TRUE(ads.takeTouch(closeButton));
    EXPECT_FALSE(ads.showing(FullScreenAd::interstitial));
    EXPECT_TRUE(seen.empty()) << "dismissal reported inside the touch";
    // The smallest advance is enough to deliver the dismissal the touch posted.
    clock.advanceBy(1);
    EXPECT_EQ(seen, std::vector<std::string>{"dismissed interstitial"});
    EXPECT_FALSE(ads.takeTouch({400, 240})) << "gone after closing";
}

TEST_F(SimulatedAdsTest, LoadAndShowShowsAsSoonAsLoaded) {
    ASSERT_TRUE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::show));
    waitForAnswer();
    EXPECT_TRUE(ads.showing(FullScreenAd::interstitial));
    // An ad that is showing no longer counts as ready, so it cannot be shown a second time.
    EXPECT_FALSE(ads.isReady(FullScreenAd::interstitial));
}

TEST_F(SimulatedAdsTest, FullScreenAdShowsCountdownAndCloseButtonOverTheWholeScreen) {
    loadAndShow(FullScreenAd::interstitial);
    const auto texts = [this] {
        DrawList drawn;
        ads.drawInto(drawn);
        std::vector<std::string> found;
        for (const DrawItem& item : drawn) {
            if (!item.text.empty()) found.push_back(item.text);
        }
        return found;
    };
    // Compares whole strings, so "Close" is not found in "Close in 5".
    const auto has = [](const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    EXPECT_TRUE(has(texts(), "Close in 5"));
    EXPECT_FALSE(has(texts(), "Close"));
    // 800 of 5000 milliseconds remain, and the seconds shown are rounded up to 1. The next 800
    // bring the count to its end.
    clock.advanceBy(4200);
    EXPECT_TRUE(has(texts(), "Close in 1"));
    clock.advanceBy(800);
    EXPECT_TRUE(has(texts(), "Close"));

    DrawList drawn;
    ads.drawInto(drawn);
    ASSERT_FALSE(drawn.empty());
    EXPECT_DOUBLE_EQ(drawn.front().box.w, 800);
    // The stage's 480 rows and the 50 of the strip below it.
    EXPECT_DOUBLE_EQ(drawn.front().box.h, 530) << "the banner strip is covered too";
}

struct RewardedCase {
    std::int64_t closedAfterMs;
    std::string report;
};

class SimulatedRewarded : public SimulatedAdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(SimulatedRewarded, ClosingReportsWhetherTheVideoWasWatchedToTheEnd) {
    loadAndShow(FullScreenAd::rewarded);
    clock.advanceBy(GetParam().closedAfterMs);
    // A rewarded ad can be closed from the first moment, without the interstitial's countdown.
    // Closing early only changes the report.
    EXPECT_TRUE(ads.takeTouch(closeButton));
    clock.advanceBy(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"dismissed rewarded", GetParam().report}));
    EXPECT_FALSE(ads.showing(FullScreenAd::rewarded));
}

// 14999 and 15000 stand on either side of the video's end: reaching it exactly counts as watched.
INSTANTIATE_TEST_SUITE_P(Durations, SimulatedRewarded,
                         ::testing::Values(RewardedCase{0, "closed early"}, RewardedCase{14999, "closed early"},
                                           RewardedCase{15000, "closed watched"}));

TEST_F(SimulatedAdsTest, RetryFromTheFailureHandlerIsPacedNotRecursive) {
    for (const std::int64_t delay : {std::int64_t{0}, loadDelay}) {
        ads.settings(AdKind::interstitial).loadDelayMs = delay;
        ads.settings(AdKind::interstitial).fill = false;
        int depth = 0;
        int deepest = 0;
        int calls = 0;
        // Asks again from inside the failure report. If load answered within the call, this
        // handler would be entered a second time before it returned, and deepest would reach 2.
        ads.subscribe({.failed = [&](AdKind) {
            ++depth;
            ++calls;
            deepest = std::max(deepest, depth);
            EXPECT_TRUE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep));
            --depth;
        }});
        ASSERT_TRUE(ads.load(FullScreenAd::interstitial, interstitialUnit, AfterLoad::keep));
        EXPECT_EQ(calls, 0);
        // Each answer needs a timer and then a later step to be delivered.
        clock.advanceBy(900);
        EXPECT_EQ(deepest, 1) << "delay " << delay;
        // The clock delivers once per frame and once more at the end of an advance.
        const int maxSteps = static_cast<int>(clock.framesRun()) + 1;
        EXPECT_GE(calls, 1);
        // With the delay of 800, the second answer is due at about 1600, so the 900 milliseconds
        // hold just one. With no delay, each delivery can bring at most one.
        EXPECT_LE(calls, delay == 0 ? maxSteps : 1) << "delay " << delay;
        // With fill on again, the request still under way succeeds, and the chain of retries ends
        // within the next advance.
        ads.settings(AdKind::interstitial).fill = true;
        clock.advanceBy(2000);
        // The handler refers to variables of this loop pass, so it must be dropped before they go
        // out of scope.
        ads.subscribe({});
    }
}

struct BannerCase {
    BannerSize size;
    Rect box;
};

class SimulatedBanner : public SimulatedAdsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(SimulatedBanner, StandsCentredInTheStripBelowTheStageOnceReceived) {
    ads.showBanner(GetParam().size);
    DrawList drawn;
    ads.drawInto(drawn);
    EXPECT_TRUE(drawn.empty()) << "drawn before it was received";

    waitForAnswer();
    ads.drawInto(drawn);
    ASSERT_FALSE(drawn.empty());
    const Rect box = drawn.front().box;
    const Rect want = GetParam().box;
    EXPECT_DOUBLE_EQ(box.x, want.x);
    EXPECT_DOUBLE_EQ(box.y, want.y);
    EXPECT_DOUBLE_EQ(box.w, want.w);
    EXPECT_DOUBLE_EQ(box.h, want.h);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const DrawItem& item) { return item.text == "Ad"; }));

    EXPECT_TRUE(ads.takeTouch(want.centre()));
    // One row above the banner, y = 479 still belongs to the stage.
    EXPECT_FALSE(ads.takeTouch({want.x + want.w / 2, want.y - 1})) << "the stage's bottom row is the game's";

    ads.destroyBanner();
    // Emptied first, so that items from the earlier drawing cannot pass for a banner that is still
    // there.
    drawn.clear();
    ads.drawInto(drawn);
    EXPECT_TRUE(drawn.empty());
}

// The smart size takes the full width of 800. The standard one is 320 wide and starts at (800 -
// 320) / 2 = 240.
INSTANTIATE_TEST_SUITE_P(Sizes, SimulatedBanner,
                         ::testing::Values(BannerCase{BannerSize::smart, {0, 480, 800, 50}},
                                           BannerCase{BannerSize::standard, {240, 480, 320, 50}}),
                         [](const auto& info) { return std::string(nameOf(info.param.size)); });

TEST_F(SimulatedAdsTest, DestroyingALoadingBannerCancelsItsAnswer) {
    ads.showBanner(BannerSize::smart);
    ads.destroyBanner();
    // Runs well past the moment the answer was due, so a timer left behind by the destroyed banner
    // would have reported.
    clock.advanceBy(2 * loadDelay);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ads.bannerShown());
}

}  // namespace
}  // namespace tessera
