// The ads side inside the whole game: what no play script can set up (other
// services than the fakes, a screen no tap reaches yet, the game going away).

#include "platform/ads/fake_ads.h"
#include "platform/ads/unsupported_ads.h"
#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/links/fake_links.h"
#include "platform/rating/fake_rating.h"
#include "platform/script/headless_driver.h"
#include "shell/game.h"
#include "shell/main_timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tessera {
namespace {

constexpr std::int64_t kSplashMs = 13000;
constexpr std::int64_t kCountdownMs = 300000;
constexpr std::int64_t kCountdownAnimationMs = 4500;

const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

// Changes the fakes' services before the game sees them.
using ServiceSwap = std::function<void(Services&)>;

class AdsInGame : public testing::Test {
protected:
    void startGame(const ServiceSwap& swap = {}) {
        const ServiceMaker fakes = fakeServices(&handles, picturesFromFiles());
        game = std::make_unique<Game>(gameLibrary(), "Ads", [this, fakes, swap](Runtime& runtime) {
            Services services = fakes(runtime);
            if (swap) swap(services);
            forgetSwappedFakes(services);
            return services;
        });
        game->start();
        driver = std::make_unique<HeadlessDriver>(game->runtime());
    }

    // A handle to a fake that was swapped out would dangle.
    void forgetSwappedFakes(const Services& services) {
        if (services.ads.get() != handles.ads) handles.ads = nullptr;
        if (services.rating.get() != handles.rating) handles.rating = nullptr;
    }

    MainTimeline& main() { return mainTimeline(*driver->root()); }

    void tap(std::string_view path) {
        std::string error;
        ASSERT_TRUE(driver->tap(path, error)) << path << ": " << error;
    }

    void startPlay() {
        driver->wait(kSplashMs);
        tap("play_btn");
        tap("next_btn");
        ASSERT_EQ(main().currentLabel(), "main");
    }

    FakeServiceHandles handles;
    std::unique_ptr<Game> game;
    std::unique_ptr<HeadlessDriver> driver;
};

struct NoAdsCase {
    const char* name;
    ServiceSwap swap;
};

class WithoutAds : public AdsInGame, public testing::WithParamInterface<NoAdsCase> {};

// Without an ad service the game plays on: the timed interstitial's round
// comes and goes, the walkthrough offer opens and closes, and nothing waits
// for an ad that never comes.
TEST_P(WithoutAds, TheGamePlaysOnWithoutAnyAd) {
    startGame(GetParam().swap);
    startPlay();
    EXPECT_FALSE(main().adverts.smartVis2);

    driver->wait(kCountdownMs);
    EXPECT_EQ(main().currentLabel(), "main");
    EXPECT_TRUE(main().adverts.countdownAnimationShowing());
    driver->wait(kCountdownAnimationMs);
    EXPECT_FALSE(main().adverts.countdownAnimationShowing());
    const int counted = main().play.timerunss;
    driver->wait(10000);
    EXPECT_EQ(main().play.timerunss, counted + 10);
    EXPECT_EQ(main().play.timeCnt, 290);

    tap("walk_btn");
    tap("watch_vid.vid_Btn");
    EXPECT_TRUE(main().part("watch_vid")->visible()) << "no video to watch: the offer stays";
    tap("watch_vid.vidNo_Btn");
    EXPECT_FALSE(main().part("watch_vid")->visible());
    EXPECT_FALSE(main().myVar.Hint_clicked);
    EXPECT_TRUE(handles.links->opened().empty());

    tap("menubtn");
    tap("menubg.hm_btn");
    EXPECT_EQ(main().currentLabel(), "playpage");
}

INSTANTIATE_TEST_SUITE_P(AdService, WithoutAds,
                         testing::Values(NoAdsCase{"Unsupported",
                                                   [](Services& s) { s.ads = std::make_unique<UnsupportedAds>(); }},
                                         NoAdsCase{"Missing", [](Services& s) { s.ads.reset(); }}),
                         [](const testing::TestParamInfo<NoAdsCase>& info) { return std::string(info.param.name); });

struct BannerRulesCase {
    const char* name;
    std::vector<void (Advertising::*)()> operations;
    std::vector<std::string> requests;
    bool smartVis1;
    bool smartVis2;
};

class BannerRules : public AdsInGame, public testing::WithParamInterface<BannerRulesCase> {};

// The two switches are all that keeps the smart banner and its fallback apart.
TEST_P(BannerRules, TheSwitchesLetOneBannerRequestThrough) {
    startGame();
    driver->wait(kSplashMs);
    handles.ads->clearRequests();
    Advertising& adverts = main().adverts;
    for (const auto operation : GetParam().operations) (adverts.*operation)();
    EXPECT_EQ(handles.ads->requests(), GetParam().requests);
    EXPECT_EQ(adverts.smartVis1, GetParam().smartVis1);
    EXPECT_EQ(adverts.smartVis2, GetParam().smartVis2);
}

INSTANTIATE_TEST_SUITE_P(
    Banner, BannerRules,
    testing::Values(BannerRulesCase{"SmartFirstRefusesTheFallback",
                                    {&Advertising::showSmartBanner, &Advertising::showAdBottomCenter},
                                    {"destroy banner", "banner smart"},
                                    true,
                                    false},
                    BannerRulesCase{"FallbackFirstRefusesTheSmartBanner",
                                    {&Advertising::showAdBottomCenter, &Advertising::showSmartBanner},
                                    {"banner standard"},
                                    false,
                                    true},
                    BannerRulesCase{
                        "DestroyLetsTheSmartBannerThroughAgain",
                        {&Advertising::showAdBottomCenter, &Advertising::destroyAd, &Advertising::showSmartBanner},
                        {"banner standard", "destroy banner", "destroy banner", "banner smart"},
                        true,
                        false},
                    BannerRulesCase{"NoNewBannerAwayFromPlay", {&Advertising::banner_new}, {}, false, false}),
    [](const testing::TestParamInfo<BannerRulesCase>& info) { return std::string(info.param.name); });

TEST_F(AdsInGame, WithoutARatingServiceTheRateButtonsDoNothing) {
    startGame([](Services& s) { s.rating = std::make_unique<UnsupportedRating>(); });
    driver->wait(kSplashMs);
    tap("rateBtn");
    tap("play_btn");
    tap("rateBtn");
    EXPECT_EQ(main().currentLabel(), "instrcutionpage");
    EXPECT_TRUE(handles.links->opened().empty());
}

TEST_F(AdsInGame, TheRatingPromptIsCreatedWithTheGamesWords) {
    startGame();
    const auto& prompt = handles.rating->prompt();
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(prompt->storeId, "123456");
    EXPECT_EQ(prompt->title, "Rate This App");
    EXPECT_EQ(prompt->message, "If you like this app, please rate it!");
    EXPECT_EQ(prompt->rateButton, "Rate Now");
    EXPECT_EQ(prompt->laterButton, "Ask Me Later");
    EXPECT_EQ(prompt->neverButton, "Don't ask again");
    EXPECT_EQ(prompt->daysUntilPrompt, 0);
    EXPECT_EQ(prompt->launchesUntilPrompt, 3);
    EXPECT_EQ(prompt->daysBeforeReminding, 0);
}

// The rooms cannot be finished by taps yet, so the test jumps to the final screen.
TEST_F(AdsInGame, TheFinalScreenShowsNoBannerAndTheCountdownStops) {
    startGame();
    startPlay();
    ASSERT_TRUE(handles.ads->banner().has_value());
    driver->wait(100000);
    main().gotoAndStop("finalpages");
    EXPECT_FALSE(handles.ads->banner().has_value());
    EXPECT_FALSE(main().clock.countdownRunning());
    // A banner failure on the final screen asks for no fallback either.
    handles.ads->deliverFailed(AdKind::banner);
    driver->wait(kCountdownMs);
    EXPECT_FALSE(handles.ads->banner().has_value());
    EXPECT_FALSE(main().adverts.countdownAnimationShowing());
    EXPECT_EQ(main().play.timeCnt, 200);
}

// The screen is the stage with the banner's strip below it: the banner is
// drawn there, above the strip's own fill that hides art reaching below the
// stage, and takes only the touches there.
TEST_F(AdsInGame, TheBannerStandsInItsStripBelowTheStage) {
    startGame();
    startPlay();
    handles.ads->deliverReceived(AdKind::banner);
    driver->wait(10);
    const ScreenLayout screen = game->screen();
    EXPECT_DOUBLE_EQ(screen.height(), 530);

    const DrawList drawn = game->drawList();
    const auto strip = std::find_if(drawn.begin(), drawn.end(), [&](const DrawItem& item) {
        return item.box.y == screen.stageHeight && item.box.h == screen.stripHeight && item.text.empty();
    });
    const auto banner =
        std::find_if(drawn.begin(), drawn.end(), [](const DrawItem& item) { return item.text == "Ad"; });
    ASSERT_NE(strip, drawn.end());
    ASSERT_NE(banner, drawn.end());
    EXPECT_LT(strip, banner) << "the banner stands on the strip";
    EXPECT_GE(banner->box.y, screen.stageHeight);

    game->press({400, screen.stageHeight + 25});
    EXPECT_FALSE(game->runtime().stage().fingerDown()) << "the banner took it";
    game->release({400, screen.stageHeight + 25});
    game->press({400, screen.stageHeight - 1});
    EXPECT_TRUE(game->runtime().stage().fingerDown()) << "the stage's bottom row is the game's";
    game->release({400, screen.stageHeight - 1});
}

// No browser to open a link with: the player is told, and the game goes on.
TEST_F(AdsInGame, ALinkThatCannotBeOpenedIsToldToThePlayer) {
    startGame();
    driver->wait(kSplashMs);
    tap("play_btn");
    const Clip& notice = *driver->find("notice");
    EXPECT_FALSE(notice.visible());
    handles.links->setFailing(true);
    tap("more_btn");
    EXPECT_TRUE(notice.visible());
    EXPECT_EQ(notice.text(), PlayerNotice::linkFailed);
    EXPECT_TRUE(driver->reachable(*driver->find("next_btn"))) << "the notice takes no taps";
    driver->wait(PlayerNotice::shownMs);
    EXPECT_FALSE(notice.visible());
}

// The service may answer after the game has gone; the answer must find no one.
TEST_F(AdsInGame, AnAnswerAfterTheGameHasEndedIsDropped) {
    startGame();
    startPlay();
    handles.ads->clearRequests();
    game->runtime().endRoot();
    handles.ads->deliverFailed(AdKind::banner);
    handles.ads->deliverFailed(AdKind::interstitial);
    handles.ads->deliverClosed(FullScreenAd::rewarded, true);
    game->runtime().advanceBy(100);
    EXPECT_TRUE(handles.ads->requests().empty());
    EXPECT_TRUE(handles.links->opened().empty());
}

}  // namespace
}  // namespace tessera
