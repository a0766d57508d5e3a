/*
 * Plays a simulated rating prompt through launches, touches and passing days, and checks when it
 * appears, what each answer leads to and what is remembered. Launches are reported one by one, and
 * a button is pressed at the centre of the box drawn with its caption. The prompt opens and closes
 * at once, but its listeners hear of it only when the event queue delivers. Time is a number that
 * the tests move by hand.
 */
#include "platform/rating/simulated_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessera {
namespace {

// With these values the prompt waits for the third launch and for no days; the first text is the
// id that ends up in the store address.
RatingPrompt gamePrompt() {
    return {"123456",
            "Rate This App",
            "If you like this app, please rate it!",
            "Rate Now",
            "Ask Me Later",
            "Don't ask again",
            0,
            3,
            0};
}

// The clock counts milliseconds, so a day is 86,400,000. Thirty days no longer fit in 32 bits,
// hence the 64-bit type.
constexpr std::int64_t oneDay = 24LL * 60 * 60 * 1000;

class SimulatedRatingTest : public ::testing::Test {
protected:
    SimulatedRatingTest() {
        rating.create(gamePrompt());
        rating.subscribe(
            {.chosen = [this](RatingChoice choice) { chosen.push_back(choice); }, .shown = [this] { ++shownReports; }});
    }

    void launch(int times) {
        for (int i = 0; i < times; ++i) rating.reportLaunch();
    }

    // The centre of the button with this caption, from what is drawn.
    Point buttonAt(const std::string& caption) const {
        DrawList drawn;
        rating.drawInto(drawn);
        const auto found =
            std::find_if(drawn.begin(), drawn.end(), [&](const DrawItem& item) { return item.text == caption; });
        // A missing caption fails the test without ending it, because a function that returns a
        // value cannot use ASSERT; the point outside the screen lets the caller go on.
        EXPECT_NE(found, drawn.end()) << caption << " not drawn";
        return found == drawn.end() ? Point{-1, -1} : found->box.centre();
    }

    EventQueue events;
    std::int64_t today = 1'700'000'000'000;
    std::vector<std::string> opened;
    // The event queue is declared first because the rating refers to it. The clock lambda reads
    // the field at each call, so changing it moves the date for a rating that already exists.
    SimulatedRating rating{events, [this](const std::string& url) { opened.push_back(url); }, [this] { return today; }};
    std::vector<RatingChoice> chosen;
    int shownReports = 0;
};

TEST_F(SimulatedRatingTest, PromptAppearsOnTheThirdLaunchWithItsTexts) {
    launch(2);
    EXPECT_FALSE(rating.promptShown());
    launch(1);
    ASSERT_TRUE(rating.promptShown());
    EXPECT_EQ(shownReports, 0) << "reported inside the launch";
    events.deliver();
    EXPECT_EQ(shownReports, 1);
    for (const std::string text :
         {"Rate This App", "If you like this app, please rate it!", "Rate Now", "Ask Me Later", "Don't ask again"})
        buttonAt(text);
    EXPECT_TRUE(rating.takeTouch({5, 5})) << "the prompt takes every touch";
    EXPECT_TRUE(rating.promptShown());
}

TEST_F(SimulatedRatingTest, NeverIsRememberedAcrossLaunchesAndARestoredMemory) {
    launch(3);
    EXPECT_TRUE(rating.takeTouch(buttonAt("Don't ask again")));
    EXPECT_FALSE(rating.promptShown());
    events.deliver();
    EXPECT_EQ(chosen, std::vector<RatingChoice>{RatingChoice::never});
    today += 30 * oneDay;
    launch(10);
    EXPECT_FALSE(rating.promptShown());
    EXPECT_TRUE(opened.empty());

    // A second object stands for the next run of the app: only the memory passed to restore can
    // tell it that the player refused.
    SimulatedRating nextRun(events, {}, [this] { return today; });
    nextRun.create(gamePrompt());
    nextRun.restore(rating.memory());
    nextRun.reportLaunch();
    EXPECT_FALSE(nextRun.promptShown());
}

TEST_F(SimulatedRatingTest, LaterAsksAgainAfterAsManyLaunchesAgain) {
    launch(3);
    rating.takeTouch(buttonAt("Ask Me Later"));
    EXPECT_FALSE(rating.promptShown());
    launch(2);
    EXPECT_FALSE(rating.promptShown());
    launch(1);
    EXPECT_TRUE(rating.promptShown());
}

TEST_F(SimulatedRatingTest, RateNowOpensTheStorePageAndStopsAsking) {
    launch(3);
    rating.takeTouch(buttonAt("Rate Now"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.apple.com/app/id123456?action=write-review"});
    launch(3);
    EXPECT_FALSE(rating.promptShown());
}

TEST_F(SimulatedRatingTest, OpenRatingsPageOpensTheStoreLinkWithoutAPrompt) {
    rating.openRatingsPage();
    EXPECT_EQ(opened, std::vector<std::string>{ratingsPageUrl("123456")});
    EXPECT_FALSE(rating.promptShown());
}

TEST_F(SimulatedRatingTest, DaysUntilPromptHoldsItBackPastTheLaunchCount) {
    RatingPrompt prompt = gamePrompt();
    prompt.daysUntilPrompt = 2;
    rating.create(prompt);
    launch(5);
    // Five launches already exceed the three needed, so the one millisecond short of two days is
    // all that holds the prompt back.
    today += 2 * oneDay - 1;
    launch(1);
    EXPECT_FALSE(rating.promptShown());
    today += 1;
    launch(1);
    EXPECT_TRUE(rating.promptShown());
}

TEST(SimulatedRatingWithoutPrompt, LaunchesShowNothingAndTheRatingsPageOpensNothing) {
    EventQueue events;
    int opened = 0;
    SimulatedRating rating(events, [&](const std::string&) { ++opened; });
    for (int i = 0; i < 5; ++i) rating.reportLaunch();
    rating.openRatingsPage();
    EXPECT_FALSE(rating.promptShown());
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(rating.takeTouch({400, 240}));
}

}  // namespace
}  // namespace tessera
