/*
 * Checks how a tree of live clips is flattened into a list of things to draw, bottom first. A
 * small scene is loaded from text and its root shown by a test runtime; flattening then walks from
 * the root, carrying position, alpha and filters down to each look. The list is a snapshot, so a
 * test that changes a clip has to flatten again to see the effect.
 */
#include "platform/draw_list.h"
#include "support/test_runtime.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// On frame 1 a Box gives two items, its red rect and the "7". On frames 2 and 3 the ellipse takes
// the text's place, moving 10 to the right and fading to nothing.
constexpr const char* kScene = R"({"symbols": {
    "R": {"size": [800, 480],
          "looks": [{"shape": "rect", "box": [0, 0, 800, 480], "fill": "#000000"},
                    {"shape": "rect", "box": [0, 0, 10, 10], "tapArea": true}],
          "children": [{"name": "a", "symbol": "Box", "at": [100, 50], "alpha": 0.5},
                       {"name": "b", "symbol": "Box", "at": [300, 50]}]},
    "Box": {"size": [20, 20], "frames": 3, "stop": "all",
            "looks": [{"shape": "rect", "box": [0, 0, 20, 20], "fill": "#ff0000"},
                      {"shape": "text", "box": [0, 0, 20, 20], "text": "7", "frames": 1},
                      {"shape": "ellipse", "box": [0, 0, 20, 20], "fill": "#00ff00", "frames": [2, 3],
                       "motion": {"dx": 10, "alpha": 0}}]}
}})";

// Draws a bitmap of its own above its looks.
class SelfDrawing : public Clip {
public:
    using Clip::Clip;
    // The item takes the transform and alpha handed in, so it sits and fades with its clip.
    void drawOwn(const Matrix& toStage, double alpha, DrawList& out) const override {
        out.push_back(bitmapItem(pixels, {0, 0, 4, 4}, toStage, alpha));
    }
    std::shared_ptr<Bitmap> pixels = std::make_shared<Bitmap>(4, 4);
};

class Flatten : public ::testing::Test {
protected:
    Flatten() : game(kScene) { root = &game.show("R"); }
    DrawList list() const { return flatten(*root, "/art"); }

    testing::TestRuntime game;
    Clip* root = nullptr;
};

TEST_F(Flatten, ShownLooksBottomFirstWithTransformAndAlphaOfTheirChain) {
    const DrawList items = list();
    // One background and two items from each of the two boxes make five.
    ASSERT_EQ(items.size(), 5u) << "the tap area is never drawn";
    EXPECT_EQ(items[0].box.w, 800);
    EXPECT_EQ(items[1].shape, Shape::rect);
    EXPECT_DOUBLE_EQ(items[1].alpha, 0.5);
    EXPECT_DOUBLE_EQ(items[1].transform.apply({0, 0}).x, 100);
    EXPECT_EQ(items[2].text, "7");
    EXPECT_DOUBLE_EQ(items[3].transform.apply({0, 0}).x, 300);
}

TEST_F(Flatten, HiddenAndTransparentClipsAreLeftOutAndTextFieldsDrawTheirText) {
    // Without "a" the background and the two items of "b" remain; with "b" at alpha 0 as well,
    // only the background does.
    root->child("a")->setVisible(false);
    root->child("b")->setText("8");
    DrawList items = list();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].text, "8");
    root->child("b")->setAlpha(0);
    EXPECT_EQ(list().size(), 1u);
}

TEST(FlattenText, OnlyTheFirstTextLookIsTheTextFieldLaterOnesKeepTheirCaptions) {
    testing::TestRuntime game(R"({"symbols": {"T": {"size": [100, 40], "looks": [
        {"shape": "text", "box": [0, 0, 100, 20], "text": "03:07"},
        {"shape": "text", "box": [0, 20, 100, 20], "text": "time"}]}}})");
    Clip& t = game.show("T");
    t.setText("03:08");
    const DrawList items = flatten(t, "");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "03:08");
    EXPECT_EQ(items[1].text, "time");
}

// The ellipse starts its span on frame 2 unmoved and opaque. On frame 3 its alpha reaches 0, so it
// is left out and the box's rect becomes the last item.
TEST_F(Flatten, LookMotionMovesAndFadesAcrossItsSpan) {
    Clip& b = *root->child("b");
    b.gotoAndStop(2);
    DrawList items = list();
    EXPECT_DOUBLE_EQ(items.back().transform.apply({0, 0}).x, 300);
    EXPECT_DOUBLE_EQ(items.back().alpha, 1);
    b.gotoAndStop(3);
    items = list();
    EXPECT_EQ(items.back().shape, Shape::rect) << "faded out entirely on its last frame";
}

// The default glow on the root reaches the looks of "a", while the red one on "b" replaces it
// there instead of adding to it.
TEST_F(Flatten, FiltersPassToTheSubtreeAndTheNearestWins) {
    root->setGlow(GlowFilter{});
    GlowFilter red;
    red.color = Color{255, 0, 0, 255};
    root->child("b")->setGlow(red);
    const DrawList items = list();
    ASSERT_TRUE(items[1].glow);
    EXPECT_EQ(items[1].glow->color, (Color{255, 255, 255, 255}));
    ASSERT_TRUE(items.back().glow);
    EXPECT_EQ(items.back().glow->color, red.color);
}

TEST_F(Flatten, ClipsThatDrawForThemselvesAddTheirItemsAboveTheirLooks) {
    // The fixture has already created "a" and "b", so the binding affects only the Box created
    // next.
    game.registry.bind<SelfDrawing>("Box");
    ClipPtr own = game.runtime().create("Box");
    own->setPosition(500, 100);
    root->addChild(own);
    const DrawList items = list();
    ASSERT_TRUE(items.back().bitmap);
    EXPECT_EQ(items.back().bitmap->width(), 4);
    EXPECT_DOUBLE_EQ(items.back().transform.apply({0, 0}).x, 500);
    EXPECT_EQ(items[items.size() - 2].text, "7");
}

}  // namespace
}  // namespace tessera
