/*
 * Checks the easing curves by value, the tweener by stepping a clip through time, and the curve
 * that path tweens follow. The fixture shows one root with a child k, and tests start tweens and
 * then call advanceTo with absolute times, not steps. Values change and completions run only on
 * frames, so expectations depend on where frames fall: three in every 100 ms, with one exactly on
 * 500 and on 1000.
 */
#include "platform/tween.h"
#include "platform/easing.h"
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tessera {
namespace {

struct EaseCase {
    Ease ease;
    double t;
    double expected;
};

class EasingAtKnownPoints : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingAtKnownPoints, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-9);
}

// Halfway, quadOut gives 1 - 0.5 * 0.5 = 0.75. The last case checks that time past the end is held
// at 1, where the bare formula would fall back to 0 at 2.
INSTANTIATE_TEST_SUITE_P(Curves, EasingAtKnownPoints,
                         ::testing::Values(EaseCase{Ease::quadOut, 0, 0}, EaseCase{Ease::quadOut, 0.5, 0.75},
                                           EaseCase{Ease::quadOut, 1, 1}, EaseCase{Ease::sineIn, 0, 0},
                                           EaseCase{Ease::sineIn, 0.5, 1 - std::cos(M_PI / 4)},
                                           EaseCase{Ease::sineIn, 1, 1}, EaseCase{Ease::bounceOut, 0, 0},
                                           EaseCase{Ease::bounceOut, 1 / 2.75, 1},
                                           EaseCase{Ease::bounceOut, 0.5, 0.765625}, EaseCase{Ease::bounceOut, 1, 1},
                                           EaseCase{Ease::linear, 0.3, 0.3}, EaseCase{Ease::quadOut, 2, 1}));

class Tweening : public ::testing::Test {
protected:
    Tweening()
        : game(R"({"symbols": {"R": {"size": [800, 480], "children": [{"name": "k", "symbol": "K"}]},
                                        "K": {"size": [10, 10]}}})") {
        root = &game.show("R");
        // Shared ownership keeps the clip readable after a test disposes it.
        k = root->child("k")->shared_from_this();
    }
    Tweener& tweens() { return game.runtime().tweens(); }
    void advanceTo(std::int64_t ms) { game.runtime().advanceTo(ms); }

    testing::TestRuntime game;
    Clip* root = nullptr;
    ClipPtr k;
};

// Given no options, the tween eases out: at half time it has covered 0.75 of the way from 0 to
// 100.
TEST_F(Tweening, DefaultEasingIsQuadraticEaseOutOverSeconds) {
    tweens().to(k, 1.0, {{Prop::x, 100}});
    advanceTo(500);  // a frame falls exactly on 500 ms
    EXPECT_NEAR(k->x(), 75, 1e-9);
    advanceTo(1000);
    EXPECT_DOUBLE_EQ(k->x(), 100);
    EXPECT_EQ(tweens().running(), 0u);
}

TEST_F(Tweening, SeveralPropertiesMoveTogetherAndCompletionsRunInStartOrder) {
    std::vector<std::string> done;
    k->setAlpha(0);
    tweens().to(k, 0.3, {{Prop::alpha, 0.7}}, {Ease::quadOut, [&] { done.push_back("glow"); }});
    tweens().to(root->shared_from_this(), 0.3, {{Prop::y, 10}, {Prop::scaleX, 2}},
                {Ease::linear, [&] { done.push_back("root"); }});
    // The last frame before this is at about 267 ms, so neither tween has ended. Both end on the
    // frame at 300, and their completions run in the order the tweens were started.
    advanceTo(299);
    EXPECT_TRUE(done.empty());
    advanceTo(300);
    EXPECT_EQ(done, (std::vector<std::string>{"glow", "root"}));
    EXPECT_DOUBLE_EQ(k->alpha(), 0.7);
    EXPECT_DOUBLE_EQ(root->scaleX(), 2);
}

TEST_F(Tweening, ATweenCompletesOnTheFirstFrameAtOrAfterItsEnd) {
    bool done = false;
    // Starting off a frame puts the end at 110 ms, between the frames at 100 and 133. The later
    // one completes the tween and lands exactly on the target, without overshooting.
    advanceTo(10);
    tweens().to(k, 0.1, scaleTo(2), {Ease::bounceOut, [&] { done = true; }});
    advanceTo(100);  // frame at 100 is 90 ms in
    EXPECT_FALSE(done);
    advanceTo(133);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(k->scaleY(), 2);
}

TEST_F(Tweening, TweenOfADisposedClipDoesNothingAndNeverCompletes) {
    bool done = false;
    tweens().to(k, 0.5, {{Prop::x, 100}}, {Ease::quadOut, [&] { done = true; }});
    advanceTo(100);
    // The clip has moved for 100 ms by now; after disposal it must keep this value, and the
    // completion must not run.
    const double before = k->x();
    k->dispose();
    advanceTo(1000);
    EXPECT_FALSE(done);
    EXPECT_DOUBLE_EQ(k->x(), before);
}

TEST_F(Tweening, ANewTweenTakesOverTheSharedPropertyOfAnOlderOne) {
    bool olderDone = false;
    tweens().to(k, 1.0, {{Prop::x, 100}}, {Ease::linear, [&] { olderDone = true; }});
    // Takes x away from the first tween, which moved nothing else. Both would end at 1000 ms, so
    // the final x shows which one wrote it.
    tweens().to(k, 1.0, {{Prop::x, -100}, {Prop::y, 0}}, {Ease::linear});
    advanceTo(1000);
    EXPECT_DOUBLE_EQ(k->x(), -100);
    EXPECT_FALSE(olderDone) << "left with nothing to move, the older tween stops without completing";
}

TEST_F(Tweening, KilledTweenStopsWhereItIs) {
    TweenHandle handle = tweens().to(k, 1.0, {{Prop::x, 100}}, {Ease::linear});
    advanceTo(500);
    EXPECT_TRUE(handle.active());
    handle.kill();
    advanceTo(1000);
    // Linear, so killing it at half time leaves 50 of 100.
    EXPECT_NEAR(k->x(), 50, 1e-9);
    EXPECT_FALSE(handle.active());
}

TEST_F(Tweening, CompletionMayStartTheNextTween) {
    // The second tween starts from inside the first one's completion at 400 ms, so it ends at 800.
    // The tweener has to accept new tweens while it is running completions.
    tweens().to(k, 0.4, scaleTo(1.8), {Ease::quadOut, [&] { tweens().to(k, 0.4, scaleTo(1)); }});
    advanceTo(400);
    EXPECT_DOUBLE_EQ(k->scaleX(), 1.8);
    advanceTo(800);
    EXPECT_DOUBLE_EQ(k->scaleX(), 1);
}

TEST_F(Tweening, PathStartsWhereTheClipIsPassesItsPointsAndEndsOnTheTarget) {
    k->setPosition(0, 0);
    tweens().to(k, 1.0, {{Prop::x, 300}, {Prop::y, 0}}, {Ease::linear, {}, {{100, 200}, {200, -200}}});
    advanceTo(33);
    EXPECT_GT(k->y(), 0) << "heads for the first point, not straight along y 0";
    // Start, two path points and target make three equal stretches of time, so a third of the way
    // is exactly the first path point, with y 200.
    EXPECT_NEAR(curveThrough({{0, 0}, {100, 200}, {200, -200}, {300, 0}}, 1.0 / 3).y, 200, 1e-9);
    advanceTo(1000);
    EXPECT_DOUBLE_EQ(k->x(), 300);
    EXPECT_DOUBLE_EQ(k->y(), 0);
}

TEST(CurveThrough, EndsAndThroughPointsAreExact) {
    const std::vector<Point> points{{0, 0}, {50, 80}, {100, 0}};
    EXPECT_DOUBLE_EQ(curveThrough(points, 0).x, 0);
    EXPECT_DOUBLE_EQ(curveThrough(points, 0.5).y, 80);
    EXPECT_DOUBLE_EQ(curveThrough(points, 1).x, 100);
    // A single point has no stretch to follow, so the curve stays on it.
    EXPECT_DOUBLE_EQ(curveThrough({{5, 5}}, 0.5).x, 5);
}

TEST_F(Tweening, AnyNumericPropertyCanBeTweened) {
    // The property reads and writes this local through its two functions, so it must outlive the
    // tween.
    double volume = 0;
    NumberProperty property{&volume, "volume", [&] { return volume; }, [&](double v) { volume = v; }};
    tweens().to(property, 10, 1.0, {Ease::linear});
    advanceTo(500);
    EXPECT_NEAR(volume, 5, 1e-9);
    advanceTo(1000);
    EXPECT_DOUBLE_EQ(volume, 10);
}

}  // namespace
}  // namespace tessera
