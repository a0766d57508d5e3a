/*
 * Checks how a frame's draw list is compared with the last one shown, which decides whether
 * anything needs drawing. update() returns true for a difference and then trades lists, so the
 * caller's list comes back holding the older frame; on false it leaves the list alone. That is why
 * the tests rebuild their list after a true result. forget() drops what was shown, so even an
 * equal list counts as a change afterwards.
 */
#include "platform/render/frame_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tessera {
namespace {

// Builds an equal list on each call as long as the same bitmap is passed in. The edits below reach
// the items by position: 0 is the panel, 1 the caption, 2 the bitmap item.
DrawList sampleList(BitmapPtr bitmap) {
    DrawItem panel;
    panel.shape = Shape::roundRect;
    panel.box = {10, 10, 200, 100};
    panel.radius = 8;
    panel.fill = {40, 60, 80, 255};
    DrawItem caption;
    caption.shape = Shape::text;
    caption.box = {10, 10, 200, 40};
    caption.text = "00:03";
    DrawItem flake = bitmapItem(std::move(bitmap), {0, 0, 8, 8}, Matrix::translation(100, 50), 1);
    return {panel, caption, flake};
}

struct Edit {
    const char* what;
    std::function<void(DrawList&)> apply;
};

// Every way a frame can differ from the last one shown, each on its own.
TEST(FrameChange, AnyDifferenceInTheListIsAChange) {
    const auto bitmap = std::make_shared<Bitmap>(8, 8);
    const Edit edits[] = {
        {"an item moved", [](DrawList& l) { l[2].transform = Matrix::translation(101, 50); }},
        {"a fill colour", [](DrawList& l) { l[0].fill.g = 61; }},
        {"an alpha", [](DrawList& l) { l[0].alpha = 0.5; }},
        {"a caption's text", [](DrawList& l) { l[1].text = "00:04"; }},
        {"a corner radius", [](DrawList& l) { l[0].radius = 9; }},
        {"a glow added", [](DrawList& l) { l[0].glow = GlowFilter{}; }},
        {"another picture file", [](DrawList& l) { l[0].picture = "a.png"; }},
        {"another bitmap", [](DrawList& l) { l[2].bitmap = std::make_shared<Bitmap>(8, 8); }},
        {"an item fewer", [](DrawList& l) { l.pop_back(); }},
        {"an item more", [](DrawList& l) { l.push_back(l[0]); }},
        {"two items swapped", [](DrawList& l) { std::swap(l[0], l[1]); }},
    };
    for (const Edit& edit : edits) {
        // A new FrameChange for each edit keeps the edits apart, and its first update is true
        // because it has shown nothing.
        FrameChange change;
        DrawList first = sampleList(bitmap);
        EXPECT_TRUE(change.update(first)) << "nothing was shown yet";
        DrawList edited = sampleList(bitmap);
        edit.apply(edited);
        // The copy has to be taken before update(), which replaces the contents of `edited` with
        // the earlier frame.
        const DrawList expected = edited;
        EXPECT_TRUE(change.update(edited)) << edit.what;
        EXPECT_EQ(change.shown(), expected) << edit.what;
        EXPECT_EQ(edited, sampleList(bitmap)) << edit.what << ": the list gets the old frame back to refill";
        DrawList again = expected;
        EXPECT_FALSE(change.update(again)) << edit.what << ", shown again";
        EXPECT_EQ(again, expected) << edit.what << ": an unchanged list is left as it is";
    }
}

TEST(FrameChange, TheSameListIsNoChangeUntilTheScreenIsLost) {
    const auto bitmap = std::make_shared<Bitmap>(8, 8);
    FrameChange change;
    DrawList list = sampleList(bitmap);
    EXPECT_TRUE(change.update(list));
    list = sampleList(bitmap);
    EXPECT_FALSE(change.update(list));
    // The list is not touched between the two updates, so only forget() can turn the answer from
    // false to true.
    change.forget();
    EXPECT_TRUE(change.update(list));
    list = sampleList(bitmap);
    EXPECT_FALSE(change.update(list));
}

TEST(FrameChange, PixelsTouchedInTheSameBitmapAreAChange) {
    const auto bitmap = std::make_shared<Bitmap>(8, 8);
    FrameChange change;
    DrawList list = sampleList(bitmap);
    EXPECT_TRUE(change.update(list));
    bitmap->pixels()[0] = Bitmap::pack(255, 255, 255, 255);
    // The rebuilt list holds the same bitmap pointer as the shown one, so the pointer alone cannot
    // reveal the new pixel; the change has to show through touched().
    bitmap->touched();
    list = sampleList(bitmap);
    EXPECT_TRUE(change.update(list));
    list = sampleList(bitmap);
    EXPECT_FALSE(change.update(list));
}

TEST(FrameChange, AnEmptyFrameIsDrawnOnceToo) {
    FrameChange change;
    DrawList empty;
    // An empty list must not be mistaken for the state before the first frame: the first update is
    // a change, the second is not.
    EXPECT_TRUE(change.update(empty));
    EXPECT_FALSE(change.update(empty));
}

}  // namespace
}  // namespace tessera
