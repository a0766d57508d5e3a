/*
 * Checks how failed ad requests are paced: the first retry goes at once, later ones wait longer up
 * to a limit, and each ad kind has at most one request waiting or out. Time moves only when a test
 * advances the clock, so the waits are exact and take no real time. `asked` counts the retries
 * that really ran.
 */
#include "ads/ad_retries.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(AdRetries, TheWaitDoublesFromFiveSecondsUpToFiveMinutes) {
    // From two failures on the wait is 5000 doubled per further failure: 7 give 5000 * 32 =
    // 160000, while 8 would give 320000 and are held at 300000. 1000 failures show that the
    // doubling does not overflow.
    const struct {
        int failures;
        std::int64_t waitMs;
    } cases[] = {{0, 0}, {1, 0}, {2, 5000}, {3, 10000}, {4, 20000}, {7, 160000}, {8, 300000}, {1000, 300000}};
    for (const auto& c : cases) EXPECT_EQ(AdRetries::waitAfter(c.failures), c.waitMs) << c.failures << " failures";
}

class AdRetriesTest : public testing::Test {
protected:
    // One failed request, then the retry it calls for, which goes out as a request.
    void fail(AdKind kind) {
        // The failure is counted first, since the count decides how long the retry waits.
        retries.failed(kind);
        retries.retry(kind, [this, kind] {
            ++asked;
            retries.sent(kind);
        });
    }

    // Declaration order matters: the clock uses the queue and the retries use the clock, so each
    // must outlive the next.
    EventQueue events;
    Clock clock{events};
    AdRetries retries{clock};
    int asked = 0;
};

TEST_F(AdRetriesTest, TheFirstRetryGoesAtOnceAndTheNextWaits) {
    retries.sent(AdKind::interstitial);
    fail(AdKind::interstitial);
    EXPECT_EQ(asked, 1);
    fail(AdKind::interstitial);
    EXPECT_EQ(asked, 1);
    clock.advanceBy(4999);
    EXPECT_EQ(asked, 1);
    clock.advanceBy(1);
    EXPECT_EQ(asked, 2);
}

TEST_F(AdRetriesTest, AskingAgainWhileOneWaitsOrIsOutIsDropped) {
    fail(AdKind::banner);
    EXPECT_EQ(asked, 1);
    retries.retry(AdKind::banner, [this] { ++asked; });
    EXPECT_EQ(asked, 1) << "the request is still out";
    fail(AdKind::banner);
    // Ten asks here and the one inside fail() make the eleven.
    for (int i = 0; i < 10; ++i) retries.retry(AdKind::banner, [this] { ++asked; });
    clock.advanceBy(AdRetries::longestWaitMs);
    EXPECT_EQ(asked, 2) << "one retry came out of eleven asks";
}

TEST_F(AdRetriesTest, AWithdrawnBannerLetsTheNextRetryThrough) {
    fail(AdKind::banner);
    retries.withdrawn(AdKind::banner);
    retries.retry(AdKind::banner, [this] { ++asked; });
    EXPECT_EQ(asked, 2);
}

TEST_F(AdRetriesTest, AnArrivalEndsTheWaitAndStartsTheCountAgain) {
    fail(AdKind::rewarded);
    fail(AdKind::rewarded);
    // This failure comes while the second one's retry still waits, so its own ask adds nothing.
    fail(AdKind::rewarded);
    EXPECT_TRUE(retries.waiting(AdKind::rewarded));
    retries.received(AdKind::rewarded);
    EXPECT_FALSE(retries.waiting(AdKind::rewarded));
    clock.advanceBy(AdRetries::longestWaitMs);
    EXPECT_EQ(asked, 1) << "the waiting retry was dropped";
    fail(AdKind::rewarded);
    EXPECT_EQ(asked, 2);
}

TEST_F(AdRetriesTest, EachKindKeepsItsOwnPace) {
    fail(AdKind::interstitial);
    fail(AdKind::interstitial);
    EXPECT_TRUE(retries.waiting(AdKind::interstitial));
    fail(AdKind::rewarded);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(retries.waiting(AdKind::rewarded));
}

TEST_F(AdRetriesTest, AWaitingRetryDiesWithThePacer) {
    {
        AdRetries shortLived(clock);
        shortLived.failed(AdKind::banner);
        // Two failures are needed, as after one the retry would run at once, inside the block.
        shortLived.failed(AdKind::banner);
        shortLived.retry(AdKind::banner, [this] { ++asked; });
    }
    clock.advanceBy(AdRetries::longestWaitMs);
    EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace tessera
