/*
 * Checks a snowfall drawn as 32 layers of flakes over a slideshow of background pictures. A test
 * sets values, starts the effect with initialise or with load, which initialises by itself, and
 * then mostly steps frames by hand. Flake count, samples and blur are taken at the start, while
 * wind, gravity and size may change later and take effect through the frames. Picture answers wait
 * in the event queue until deliver is called, so a test decides on which frame a picture arrives.
 * The random seed is fixed, which makes the flakes start at the same places in every run.
 */
#include "effects/register_effects.h"
#include "effects/snow_depths.h"
#include "effects/snow_effect.h"
#include "platform/draw_list.h"
#include "platform/pictures/fake_pictures.h"
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tessera {
namespace {

// Snow has two frames and Still one, which decides whether the frame scripts update them. Star is
// 12 wide, against 10 for the default flake, so bitmap widths tell the two apart.
constexpr const char* kLibrary = R"({"symbols": {
    "Snow": {"size": [800, 480], "frames": 2},
    "Still": {"size": [800, 480]},
    "Star": {"size": [12, 12],
             "looks": [{"shape": "polygon", "fill": "#ffffff", "points": [[0, -6], [6, 6], [-6, 6]]}]}
}})";

// A snow effect as the root, with scripted pictures.
class SnowTest : public ::testing::Test {
protected:
    // The runtime must exist before the pictures, which answer through its event queue; the order
    // of the fields below ensures that.
    SnowTest() : game(kLibrary), pictures(game.runtime().events()) {
        game.registry.bind("Snow", [this](const ClipInit& init) {
            return std::make_shared<SnowEffect>(init, SnowServices{&pictures, 7});
        });
        // Showing the symbol builds the clip through the binding above, so the binding has to come
        // first. If some other type were built, the cast would give null.
        snow = dynamic_cast<SnowEffect*>(&game.show("Snow"));
        // The delivered paths differ from the requested names, so a test can tell what was asked
        // for from what is drawn. The first picture has the exact size of the area; the second is
        // square and must be scaled.
        pictures.script("a.png", {"/art/a.png", 800, 480});
        pictures.script("b.png", {"/art/b.png", 400, 400});
        pictures.scriptFailure("broken.png", "damaged file");
    }

    void initialise() { snow->setComponentInspectorSetting(false); }
    // Steps the effect directly, without advancing the runtime's clock.
    void frames(int count) {
        for (int i = 0; i < count; ++i) snow->stepFrame();
    }
    void deliver() { game.runtime().events().deliver(); }
    // Flakes are drawn from bitmaps and carry no picture path, so skipping empty paths leaves just
    // the background pictures, in drawing order.
    std::vector<std::string> picturesDrawn() const {
        std::vector<std::string> paths;
        for (const DrawItem& item : flatten(*snow, "/art")) {
            if (!item.picture.empty()) paths.push_back(item.picture);
        }
        return paths;
    }

    testing::TestRuntime game;
    FakePictures pictures;
    SnowEffect* snow = nullptr;
};

TEST_F(SnowTest, DefaultsBeforeInitialisation) {
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->numOfFlakes(), 1000);
    EXPECT_DOUBLE_EQ(snow->blurCoeff(), 0.4);
    EXPECT_DOUBLE_EQ(snow->transitionDuration(), 2);
    EXPECT_TRUE(snow->flakeSamples().empty());
    EXPECT_DOUBLE_EQ(snow->wind(), 0);
    EXPECT_DOUBLE_EQ(snow->gravity(), 0.4);
    EXPECT_DOUBLE_EQ(snow->width(), 800);
    EXPECT_DOUBLE_EQ(snow->height(), 480);
    EXPECT_TRUE(snow->layers().empty());
    EXPECT_TRUE(flatten(*snow, "/art").empty()) << "nothing shown until initialised";
}

struct CountCase {
    int total;
    std::size_t perLayer;
};

class FlakeCount : public SnowTest, public ::testing::WithParamInterface<CountCase> {};

// A layer gets 1 + total / 32 flakes in whole numbers: 1000 gives 1 + 31 = 32, 1024 gives 33, and
// totals of 31, 0 or -5 still give one.
TEST_P(FlakeCount, EveryLayerHoldsOnePlusAThirtySecond) {
    snow->setNumOfFlakes(GetParam().total);
    initialise();
    ASSERT_EQ(snow->layers().size(), 32u);
    for (const FlakeLayer& layer : snow->layers()) EXPECT_EQ(layer.size(), GetParam().perLayer);
    // Once initialised, the getter reports the flakes of one layer and no longer the total that
    // was set.
    EXPECT_EQ(snow->numOfFlakes(), static_cast<int>(GetParam().perLayer));
}

INSTANTIATE_TEST_SUITE_P(Totals, FlakeCount,
                         ::testing::Values(CountCase{1000, 32}, CountCase{1024, 33}, CountCase{31, 1}, CountCase{0, 1},
                                           CountCase{-5, 1}));

TEST_F(SnowTest, InitialisesOnceOnFalseAndNotOnTrue) {
    snow->setComponentInspectorSetting(true);
    EXPECT_FALSE(snow->initialised());
    initialise();
    const float firstX = snow->layers()[0].x[0];
    // Were the layers built again, 5000 would give 1 + 156 = 157 flakes in each; 32 shows that the
    // first start still holds.
    snow->setNumOfFlakes(5000);
    initialise();
    EXPECT_EQ(snow->layers()[0].size(), 32u);
    EXPECT_EQ(snow->layers()[0].x[0], firstX);
}

TEST_F(SnowTest, FlakesStartInsideTheAreaWithTheirOwnSpeedWithinTheirSize) {
    initialise();
    for (int depth = 0; depth < kSnowDepths; ++depth) {
        const FlakeLayer& layer = snow->layers()[static_cast<std::size_t>(depth)];
        for (std::size_t i = 0; i < layer.size(); ++i) {
            EXPECT_GE(layer.x[i], 0);
            EXPECT_LT(layer.x[i], 800);
            EXPECT_GE(layer.y[i], 0);
            EXPECT_LT(layer.y[i], 480);
            // The sideways speed of a flake may point either way, and its bound shrinks with
            // depth: at depth 0 it lies from -6 up to but not including 6.
            EXPECT_GE(layer.speed[i], -flakeSize(depth));
            EXPECT_LT(layer.speed[i], flakeSize(depth));
        }
    }
}

TEST_F(SnowTest, TheSameSeedGivesTheSameSnow) {
    initialise();
    // Built without the registry and without a picture service, the twin shares just the symbol
    // and the seed, and these must be enough to repeat the flakes.
    SnowEffect twin(ClipInit{&game.runtime(), game.library.find("Snow")}, SnowServices{nullptr, 7});
    twin.setComponentInspectorSetting(false);
    EXPECT_EQ(twin.layers()[5].x, snow->layers()[5].x);
    EXPECT_EQ(twin.layers()[5].speed, snow->layers()[5].speed);
}

struct DepthCase {
    int depth;
    double size;
    double blur;
};

class Depths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(Depths, SizeAndBlurWithTheDefaultFactor) {
    EXPECT_NEAR(flakeSize(GetParam().depth), GetParam().size, 0.005);
    EXPECT_NEAR(flakeBlur(GetParam().depth, 0.4), GetParam().blur, 1e-12);
}

// The sizes follow 330 / (55 + 20 × depth): depth 0 gives 6 and depth 31 gives 330 / 675, about
// 0.489, which the tolerance accepts as 0.49. The blur drops by 0.8 per depth from 5.6 and stays
// at 0.8 from depth 6 on.
INSTANTIATE_TEST_SUITE_P(Table, Depths,
                         ::testing::Values(DepthCase{0, 6, 5.6}, DepthCase{1, 4.4, 4.8}, DepthCase{2, 330.0 / 95, 4.0},
                                           DepthCase{3, 330.0 / 115, 3.2}, DepthCase{4, 330.0 / 135, 2.4},
                                           DepthCase{5, 330.0 / 155, 1.6}, DepthCase{6, 330.0 / 175, 0.8},
                                           DepthCase{7, 330.0 / 195, 0.8}, DepthCase{11, 1.2, 0.8},
                                           DepthCase{31, 0.49, 0.8}));

TEST_F(SnowTest, BitmapsPerDepthAndSampleSizedByTheBlurAndTheSamplesBounds) {
    snow->setFlakeSamples({"Star", "NoSuchFlake"});
    initialise();
    const auto& bitmaps = snow->flakeBitmaps();
    // Bitmaps lie in order of depth, then sample: with two samples, depth 3 owns 6 and 7, and
    // depth 31 owns 62 and 63. The unknown name keeps its place in this order, filled by the
    // default flake.
    ASSERT_EQ(bitmaps.size(), 64u);
    EXPECT_EQ(bitmaps[0]->width(), 24) << "star: 1 + floor(2 × 5.6 + 12)";
    EXPECT_EQ(bitmaps[1]->width(), 22) << "unknown name, default flake: 1 + floor(2 × 5.6 + 10)";
    EXPECT_EQ(bitmaps[62]->width(), 14) << "depth 31 star: 1 + floor(1.6 + 12)";
    // The default flake at depth 31: 1 + floor(1.6 + 10) = 12.
    EXPECT_EQ(bitmaps[63]->height(), 12);
    // Flakes take the samples of their depth in turn, so the third flake is back at the first
    // sample.
    const FlakeLayer& depth3 = snow->layers()[3];
    EXPECT_EQ(depth3.bitmap[0], 6u);
    EXPECT_EQ(depth3.bitmap[1], 7u);
    EXPECT_EQ(depth3.bitmap[2], 6u);
}

TEST_F(SnowTest, BitmapsMadeOnTheFirstDrawFollowTheSamplesAndBlurOfTheStart) {
    snow->setFlakeSamples({"Star"});
    initialise();
    // Nothing asks for the bitmaps between the start and the drawing below. If they followed the
    // emptied sample list, the first would be the default flake, 22 wide at the starting blur.
    snow->setFlakeSamples({});
    snow->setBlurCoeff(0.8);
    const DrawList items = flatten(*snow, "/art");
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().bitmap->width(), 24) << "star: 1 + floor(2 × 5.6 + 12)";
}

TEST_F(SnowTest, DefaultFlakeIsABlurredWhiteDiscInTheMiddleOfItsBitmap) {
    initialise();
    const Bitmap& near = *snow->flakeBitmaps()[0];
    const Bitmap& far = *snow->flakeBitmaps()[31];
    EXPECT_EQ(near.width(), 22);
    const std::uint32_t middle = near.row(11)[11];
    // The low 24 bits hold the colour and are compared without the alpha, which the blur may have
    // lowered.
    EXPECT_EQ(middle & 0xFFFFFFu, 0xFFFFFFu);
    // Column 3 lies eight pixels left of the middle, outside the disc, so whatever shows there
    // comes from the blur and must be fainter.
    EXPECT_GT(Bitmap::alphaOf(middle), Bitmap::alphaOf(near.row(11)[3]));
    EXPECT_GT(Bitmap::alphaOf(near.row(11)[3]), 0) << "blurred beyond the radius of 5";
    EXPECT_EQ(Bitmap::alphaOf(far.row(0)[0]), 0);
    EXPECT_GT(Bitmap::alphaOf(far.row(5)[5]), 0) << "a tiny flake sits at the middle";
}

struct WrapCase {
    std::string name;
    float x, y;
    int steps;
    float expectX, expectY;
};

class EdgeWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(EdgeWrap, FlakesLeavingTheAreaComeBack) {
    const WrapCase& c = GetParam();
    // The layer holds one flake with a speed of 1. Each step moves it by 2 + 1 = 3 across and by 3
    // down, as its own speed acts only sideways.
    FlakeLayer layer{{c.x}, {c.y}, {1.0f}, {0}};
    moveLayer(layer, LayerMove{2.0f, 3.0f, c.steps, 800, 480, 1, 1});
    EXPECT_FLOAT_EQ(layer.x[0], c.expectX);
    EXPECT_FLOAT_EQ(layer.y[0], c.expectY);
}

// Limits are tested after the move, and a flake exactly on one stays: 477 + 3 = 480 is kept, while
// 478 + 3 = 481 returns at -16. On the left, -19 + 3 = -16 stays and -20 + 3 = -17 goes to 800.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeWrap,
                         ::testing::Values(WrapCase{"Inside", 100, 100, 1, 103, 103},
                                           WrapCase{"DoubleStep", 100, 100, 2, 106, 106},
                                           WrapCase{"OnTheBottomEdgeStays", 100, 477, 1, 103, 480},
                                           WrapCase{"PastTheBottomToTop", 100, 478, 1, 103, -16},
                                           WrapCase{"PastTheRightToLeft", 798, 100, 1, -16, 103},
                                           WrapCase{"LeftOfMinus16ToRight", -20, 100, 1, 800, 103},
                                           WrapCase{"AtMinus16Stays", -19, 100, 1, -16, 103}),
                         [](const auto& info) { return info.param.name; });

// With no wind, the flake's own speed alone takes it from -15 to -17, past the left limit.
TEST(EdgeWrapLeft, NegativeDriftCarriesAFlakeRoundToTheRight) {
    FlakeLayer layer{{-15}, {10}, {-2}, {0}};
    moveLayer(layer, LayerMove{0, 0, 1, 800, 480, 1, 1});
    EXPECT_FLOAT_EQ(layer.x[0], 800);
}

TEST_F(SnowTest, NearLayersMoveEveryFrameDeepOnesEverySecondFrameByTwice) {
    initialise();
    // The sums below leave out wrapping, so flake 0 of both layers has to start clear of the
    // bottom edge. The fixed seed decides where it starts; another seed may break these
    // expectations.
    const float near0 = snow->layers()[7].y[0];
    const float deep0 = snow->layers()[8].y[0];
    const float nearStep = static_cast<float>(flakeSize(7) * 0.4);
    // A fall step is the flake size times the default gravity of 0.4; the flake's own speed plays
    // no part in it.
    const float deepStep = static_cast<float>(flakeSize(8) * 0.4);
    frames(1);
    EXPECT_FLOAT_EQ(snow->layers()[7].y[0], near0 + nearStep);
    EXPECT_FLOAT_EQ(snow->layers()[8].y[0], deep0 + 2 * deepStep);
    frames(1);
    EXPECT_FLOAT_EQ(snow->layers()[7].y[0], near0 + 2 * nearStep);
    EXPECT_FLOAT_EQ(snow->layers()[8].y[0], deep0 + 2 * deepStep) << "rests on the second frame";
    frames(1);
    EXPECT_FLOAT_EQ(snow->layers()[8].y[0], deep0 + 4 * deepStep);
}

TEST_F(SnowTest, WindEasesToItsNewValueOverSeventyTwoFramesAndHolds) {
    initialise();
    snow->setWind(1);
    EXPECT_DOUBLE_EQ(snow->wind(), 0) << "written values tween";
    frames(1);
    // The tween is linear: each frame adds 1/72 of the way, so 1 + 35 frames reach one half and 71
    // frames still fall short.
    EXPECT_DOUBLE_EQ(snow->wind(), 1.0 / 72);
    frames(35);
    EXPECT_DOUBLE_EQ(snow->wind(), 36.0 / 72);
    frames(35);
    EXPECT_LT(snow->wind(), 1);
    frames(1);
    EXPECT_DOUBLE_EQ(snow->wind(), 1) << "reached on the 72nd frame";
    frames(20);
    EXPECT_DOUBLE_EQ(snow->wind(), 1);
    EXPECT_DOUBLE_EQ(snow->gravity(), 0.4);
}

TEST_F(SnowTest, TurningWindMidwayKeepsGravityOnItsWay) {
    initialise();
    snow->setGravity(1.4);
    frames(36);
    snow->setWind(2);
    // Seventy-two frames complete the new wind tween, and gravity as well, which was halfway when
    // the wind changed.
    frames(72);
    EXPECT_DOUBLE_EQ(snow->gravity(), 1.4);
    EXPECT_DOUBLE_EQ(snow->wind(), 2);
}

TEST_F(SnowTest, TheFrameScriptsRunTheUpdateOnEveryTick) {
    initialise();
    snow->setWind(1);
    // One second of runtime makes 30 ticks, and each must update the effect once through the frame
    // scripts for the wind to reach 30/72.
    game.runtime().advanceBy(1000);
    EXPECT_DOUBLE_EQ(snow->wind(), 30.0 / 72);
}

TEST_F(SnowTest, AWidthSetTakesEffectOnTheNextFrameAndScalesEveryFlakesX) {
    initialise();
    frames(1);  // the deep layers would rest on the next frame
    const std::vector<FlakeLayer> before = snow->layers();
    snow->setWidth(400);
    // The getter keeps the old width until a frame applies the new one.
    EXPECT_DOUBLE_EQ(snow->width(), 800);
    frames(1);
    EXPECT_DOUBLE_EQ(snow->width(), 400);
    EXPECT_DOUBLE_EQ(snow->height(), 480);
    for (int depth = 0; depth < kSnowDepths; ++depth) {
        const auto d = static_cast<std::size_t>(depth);
        // The deep layers are expected to take their double step although this would be their
        // resting frame: a resize moves every layer.
        const float steps = depth < kEveryFrameDepths ? 1 : 2;
        for (std::size_t i = 0; i < before[d].size(); ++i) {
            // The wind is 0, so the flake's own speed is the whole sideways move. The move comes
            // first and the scaling after it: 300 with speed 2 becomes 302, then 151.
            const float moved = before[d].x[i] + steps * before[d].speed[i];
            if (moved < -16 || moved > 400) continue;  // wrapped against the new width
            EXPECT_FLOAT_EQ(snow->layers()[d].x[i], moved * 0.5f) << "depth " << depth << " flake " << i;
        }
    }
}

TEST_F(SnowTest, DrawsOneBitmapPerFlakeNearestLayerFirst) {
    initialise();
    const DrawList items = flatten(*snow, "/art");
    ASSERT_EQ(items.size(), 32u * 32u);
    EXPECT_EQ(items.front().bitmap, snow->flakeBitmaps()[0]);
    EXPECT_EQ(items.back().bitmap, snow->flakeBitmaps()[31]);
    const FlakeLayer& nearest = snow->layers()[0];
    // Item 1 is the second flake of the nearest layer, drawn with its box corner exactly at its
    // position.
    EXPECT_DOUBLE_EQ(items[1].box.x, nearest.x[1]);
    EXPECT_DOUBLE_EQ(items[1].box.y, nearest.y[1]);
    EXPECT_EQ(items[1].box.w, 22);
}

// Entries can be joined into one text: load takes several picture elements side by side, with no
// element around them.
std::string entry(const std::string& url, const std::string& attributes = "") {
    return "<picture url=\"" + url + "\" " + attributes + "/>";
}

struct DurationCase {
    std::string attribute;
    int frames;
};

class PictureDuration : public SnowTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(PictureDuration, CountsDownItsSecondsInFrames) {
    snow->load(entry("a.png", GetParam().attribute));
    EXPECT_TRUE(snow->initialised()) << "load initialises first";
    EXPECT_EQ(snow->background().pictureCountdown(), GetParam().frames);
}

// Accepted seconds are multiplied by 30 frames, so 3.5 gives 105, and spaces around the number do
// no harm. A missing value, zero, plain 3, or text that is not wholly a number falls back to 300
// frames, which is ten seconds.
INSTANTIATE_TEST_SUITE_P(Durations, PictureDuration,
                         ::testing::Values(DurationCase{"duration=\"3\"", 300}, DurationCase{"duration=\"0\"", 300},
                                           DurationCase{"duration=\"soon\"", 300},
                                           DurationCase{"duration=\"3.5x\"", 300}, DurationCase{"", 300},
                                           DurationCase{"duration=\"3.5\"", 105},
                                           DurationCase{"duration=\" 12 \"", 360}));

TEST_F(SnowTest, AnEntrysWindAndGravityStartTheirTweensAndTextIsIgnored) {
    // Gravity is given as a word, so no tween starts for it and it keeps its default, while the
    // wind of the same entry is used.
    snow->load(entry("a.png", "wind=\"1\" gravity=\"calm\""));
    frames(72);
    EXPECT_DOUBLE_EQ(snow->wind(), 1);
    EXPECT_DOUBLE_EQ(snow->gravity(), 0.4);
}

TEST_F(SnowTest, ThePictureCoverFitsAndFadesInOverTheTransition) {
    snow->setTransitionDuration(1);
    snow->load(entry("b.png"));
    EXPECT_FALSE(snow->background().picture()) << "the answer comes through the queue";
    deliver();
    const auto& shown = snow->background().picture();
    ASSERT_TRUE(shown);
    EXPECT_DOUBLE_EQ(shown->alpha, 0);
    // The larger of 800 / 400 and 480 / 400 is used, so the picture fills the area. It becomes 800
    // high and is centred: (480 - 800) / 2 = -160.
    EXPECT_DOUBLE_EQ(shown->placement.a, 2) << "400 × 400 covers 800 × 480 at scale 2";
    EXPECT_DOUBLE_EQ(shown->placement.tx, 0);
    EXPECT_DOUBLE_EQ(shown->placement.ty, -160);
    // The first frame leaves the picture fully clear, which is why the fade takes 31 frames rather
    // than 30: frame 16 shows 15/30 and frame 31 shows 30/30.
    frames(1);
    EXPECT_DOUBLE_EQ(snow->background().picture()->alpha, 0);
    frames(15);
    EXPECT_DOUBLE_EQ(snow->background().picture()->alpha, 0.5);
    frames(14);
    EXPECT_LT(snow->background().picture()->alpha, 1);
    frames(1);
    EXPECT_DOUBLE_EQ(snow->background().picture()->alpha, 1) << "opaque after frame rate × duration + 1 frames";
    // A countdown of -1 means that no fade is running.
    EXPECT_EQ(snow->background().fadeCountdown(), -1);
}

TEST_F(SnowTest, TheNextPictureFadesInOverAFrozenSnapshotOfThePrevious) {
    snow->load(entry("a.png", "duration=\"4\"") + entry("b.png"));
    deliver();
    // Four seconds make 120 frames, and the request for the next picture has gone out after two
    // more.
    frames(120 + 2);  // the countdown runs out
    EXPECT_EQ(pictures.requests().back(), "b.png");
    EXPECT_EQ(picturesDrawn(), std::vector<std::string>{"/art/a.png"}) << "the snapshot while b loads";
    deliver();
    frames(30);
    EXPECT_EQ(picturesDrawn(), (std::vector<std::string>{"/art/a.png", "/art/b.png"})) << "b above the snapshot";
    const auto frozen = snow->background().snapshot();
    ASSERT_TRUE(frozen);
    EXPECT_DOUBLE_EQ(frozen->alpha, 1);
    // With the default transition of two seconds the fade takes 61 frames; 30 have passed, and
    // these 31 end it.
    frames(31);
    EXPECT_EQ(picturesDrawn(), std::vector<std::string>{"/art/b.png"}) << "once opaque, b covers the snapshot";
}

TEST_F(SnowTest, APictureThatFailsToLoadLeavesThePreviousInView) {
    snow->load(entry("a.png", "duration=\"4\"") + entry("broken.png", "duration=\"4\""));
    deliver();
    // The first picture finishes its own fade in these 61 frames; the next line adds the rest of
    // its 122.
    frames(61);
    frames(120 + 2 - 61);
    EXPECT_EQ(pictures.requests().back(), "broken.png");
    deliver();
    frames(10);
    EXPECT_EQ(picturesDrawn(), std::vector<std::string>{"/art/a.png"});
    EXPECT_EQ(snow->background().fadeCountdown(), -1) << "no fade runs";
    // The failed entry still uses up its own time, of which ten frames are already gone. After it
    // the list wraps to its first entry.
    frames(120 + 2 - 10);
    EXPECT_EQ(pictures.requests().back(), "a.png") << "the next picture comes when the countdown runs out";
}

TEST_F(SnowTest, AResizeRefitsThePictureAndStretchesTheSnapshotDuringAFade) {
    snow->load(entry("a.png", "duration=\"4\"") + entry("b.png"));
    deliver();
    frames(122);
    deliver();
    frames(1);
    snow->setWidth(400);
    snow->setHeight(240);
    frames(1);
    EXPECT_DOUBLE_EQ(snow->background().picture()->placement.a, 1) << "b covers 400 × 240 at scale 1";
    // The snapshot is stretched by 400 / 800 and 240 / 480 from its frozen state, while the live
    // picture is fitted anew.
    EXPECT_DOUBLE_EQ(snow->background().snapshot()->placement.a, 0.5);
    EXPECT_DOUBLE_EQ(snow->background().snapshot()->placement.d, 0.5);
}

TEST_F(SnowTest, AReplacementListKeepsTheNextIndexOrWrapsWhenShorter) {
    snow->load(entry("a.png") + entry("b.png") + entry("a.png"));
    EXPECT_EQ(snow->background().nextIndex(), 1u);
    snow->load(entry("x.png") + entry("b.png"));
    // Each load requests the entry at the kept index and then moves the index on. Here it takes
    // entry 1 of two, so the index wraps to 0. Nothing is delivered in this test, so just the
    // requests matter.
    EXPECT_EQ(pictures.requests().back(), "b.png") << "the kept index 1";
    EXPECT_EQ(snow->background().nextIndex(), 0u);
    snow->load(entry("a.png") + entry("b.png") + entry("x.png"));
    snow->load(entry("x.png"));
    snow->load(entry("a.png"));
    EXPECT_EQ(pictures.requests().back(), "a.png") << "index 1 lies beyond a list of one: back to 0";
    // Without text, load moves on within the present list; a list of one gives the same picture
    // again.
    snow->load();
    EXPECT_EQ(pictures.requests().back(), "a.png");
}

TEST_F(SnowTest, TextThatIsNotXmlLeavesTheListAsItWas) {
    snow->load(entry("a.png") + entry("b.png"));
    snow->load("<picture url=");
    EXPECT_TRUE(snow->initialised());
    // The bad text triggers no request, and the next load goes on to entry 1 of the first list.
    EXPECT_EQ(pictures.requests().size(), 1u);
    snow->load();
    EXPECT_EQ(pictures.requests().back(), "b.png");
}

TEST_F(SnowTest, WithoutAListOnlyTheSnowFalls) {
    initialise();
    // This is longer than the default picture time of 300 frames, so a slideshow running by
    // mistake would have made a request.
    frames(400);
    EXPECT_TRUE(pictures.requests().empty());
    EXPECT_EQ(picturesDrawn(), std::vector<std::string>{});
}

TEST(SnowEffectSymbol, AOneFrameSymbolStillDrawsButGetsNoFrameUpdates) {
    testing::TestRuntime game(kLibrary);
    game.registry.bind<SnowEffect>("Still");
    auto& snow = dynamic_cast<SnowEffect&>(game.show("Still"));
    snow.setComponentInspectorSetting(false);
    const float y = snow.layers()[0].y[0];
    // The same second moves a two-frame symbol through 30 updates; with one frame, no flake may
    // move.
    game.runtime().advanceBy(1000);
    EXPECT_EQ(snow.layers()[0].y[0], y);
}

// Ties the authored setups to the real assets: renaming a symbol, a flake sample or a picture in
// one place alone fails here, and the message names it.
TEST(AuthoredSnow, TheTitleSnowIsBoundAndItsSamplesAndPicturesExist) {
    const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    ASSERT_TRUE(load.ok());
    ClipRegistry registry;
    registerEffects(registry, nullptr);
    for (const SnowSetup& setup : authoredSnow()) {
        EXPECT_TRUE(registry.bound(setup.symbol));
        const Symbol* symbol = load.library.find(setup.symbol);
        ASSERT_NE(symbol, nullptr) << setup.symbol;
        EXPECT_GE(symbol->frameCount, 2) << "the update runs from its frame scripts";
        for (const std::string& sample : setup.flakeSamples) EXPECT_TRUE(load.library.contains(sample)) << sample;
        std::string error;
        const auto entries = parseBackgroundList(setup.backgroundList, error);
        ASSERT_TRUE(entries) << error;
        for (const BackgroundEntry& e : *entries) {
            EXPECT_TRUE(std::filesystem::exists(load.library.picturePath(e.url))) << e.url;
        }
    }
    EXPECT_TRUE(registry.missingFrom(load.library).empty());
}

}  // namespace
}  // namespace tessera
