#include "platform/ads/fake_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tessera {
namespace {

// What the service tells its subscriber, one line a piece of news.
void recordNews(FakeAds& fake, std::vector<std::string>& seen) {
    // The callbacks hold seen by reference, so the vector must outlive every delivery that can
    // still bring news.
    fake.subscribe({.received = [&](AdKind kind) { seen.push_back("received " + std::string(nameOf(kind))); },
                    .failed = [&](AdKind kind) { seen.push_back("failed " + std::string(nameOf(kind))); },
                    .screenDismissed = [&](FullScreenAd ad) { seen.push_back("dismissed " + std::string(nameOf(ad))); },
                    .rewardedClosed = [&](bool watched) { seen.push_back(watched ? "watched" : "early"); }});
}

TEST(FakeAds, RecordsRequestsInOrderAndAnswersOnlyWhenToldThroughTheQueue) {
    EventQueue events;
    FakeAds fake(events);
    std::vector<std::string> seen;
    recordNews(fake, seen);

    fake.initialise("b");
    EXPECT_TRUE(fake.load(FullScreenAd::rewarded, "r", AfterLoad::keep));
    // A second load is refused while the first is unanswered, and so is a show before the ad has
    // been received. Both refusals still enter the log.
    EXPECT_FALSE(fake.load(FullScreenAd::rewarded, "r", AfterLoad::keep));
    EXPECT_FALSE(fake.show(FullScreenAd::rewarded));
    events.deliver();
    EXPECT_TRUE(seen.empty()) << "answered without being told";

    fake.deliverReceived(AdKind::rewarded);
    EXPECT_TRUE(seen.empty()) << "answered inside the call";
    events.deliver();
    EXPECT_TRUE(fake.isReady(FullScreenAd::rewarded));
    EXPECT_TRUE(fake.show(FullScreenAd::rewarded));
    // The false means the ad was closed before it was watched to the end, so "early" follows the
    // dismissal.
    fake.deliverClosed(FullScreenAd::rewarded, false);
    fake.showBanner(BannerSize::smart);
    fake.deliverFailed(AdKind::banner);
    events.deliver();

    EXPECT_EQ(fake.requests(), (std::vector<std::string>{"initialise b", "load rewarded r", "load rewarded r refused",
                                                         "show rewarded refused", "show rewarded", "banner smart"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"received rewarded", "dismissed rewarded", "early", "failed banner"}));
    EXPECT_EQ(fake.state(FullScreenAd::rewarded), FullScreenSlot::State::idle);
    EXPECT_FALSE(fake.banner());
}

TEST(FakeAds, AFillGivenLateAnswersTheRequestsAlreadyWaitingAndADismissClosesWhatShows) {
    EventQueue events;
    FakeAds fake(events);
    std::vector<std::string> seen;
    recordNews(fake, seen);
    fake.showBanner(BannerSize::smart);
    ASSERT_TRUE(fake.load(FullScreenAd::interstitial, "i", AfterLoad::keep));
    ASSERT_TRUE(fake.load(FullScreenAd::rewarded, "r", AfterLoad::keep));
    events.deliver();
    ASSERT_TRUE(seen.empty());

    // The fill applies to the three requests made earlier. Their answers run in the first delivery
    // and post the news, which waits for the second.
    fake.setFill(FakeAds::Fill::fill);
    events.deliver();  // the answers
    events.deliver();  // their news
    EXPECT_EQ(seen, (std::vector<std::string>{"received banner", "received interstitial", "received rewarded"}));
    EXPECT_TRUE(fake.bannerShown());

    seen.clear();
    ASSERT_TRUE(fake.show(FullScreenAd::rewarded));
    // The rewarded ad is already showing when this is set, and it is closed all the same, counted
    // as watched. This too takes two deliveries.
    fake.setDismissOnShow(true);
    events.deliver();
    events.deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"dismissed rewarded", "watched"}));
    EXPECT_EQ(fake.state(FullScreenAd::rewarded), FullScreenSlot::State::idle);
}

TEST(FakeAds, AnswersStillQueuedWhenTheServiceIsGoneAreDropped) {
    EventQueue events;
    auto fake = std::make_unique<FakeAds>(events);
    int calls = 0;
    fake->subscribe({.received = [&](AdKind) { ++calls; }});
    fake->deliverReceived(AdKind::banner);
    // The service goes while its answer is still queued; delivering must then neither reach the
    // subscriber nor touch the destroyed object.
    fake.reset();
    events.deliver();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tessera
