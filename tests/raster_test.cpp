/*
 * Checks the drawing of filled shapes and the blur applied to it, reading coverage from single
 * pixels of small canvases. Helpers build a look, wrap it in a symbol and render it, and the blur
 * tests start from the same disc. The canvas holds colour multiplied by alpha, which the last test
 * turns back into straight alpha.
 */
#include "platform/raster/blur.h"
#include "platform/raster/fill_looks.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

Look filled(Shape shape, Rect box) {
    Look look;
    look.shape = shape;
    look.box = box;
    look.fill = {255, 255, 255, 255};
    return look;
}

Symbol symbolOf(std::vector<Look> looks) {
    Symbol symbol;
    symbol.name = "Sample";
    symbol.looks = std::move(looks);
    return symbol;
}

// A white disc of radius 5 about the centre of a 21 x 21 canvas.
Canvas disc() {
    // The box is centred on the origin, and 10.5 moves it to the middle of pixel 10, so the disc
    // lies symmetrically about that pixel.
    return renderLooks(symbolOf({filled(Shape::ellipse, {-5, -5, 10, 10})}), 1, Matrix::translation(10.5, 10.5), 21,
                       21);
}

TEST(FillLooks, DiscIsOpaqueInsideTransparentOutsideAndSoftOnItsEdge) {
    const Canvas canvas = disc();
    EXPECT_FLOAT_EQ(canvas.at(10, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.at(10, 10).r, 1.0f);
    EXPECT_FLOAT_EQ(canvas.at(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(canvas.at(10, 3).a, 0.0f) << "beyond the radius";
    // Measured from the disc's centre, this pixel's corners lie about 4.3 to 5.7 away, on both
    // sides of the radius 5.
    const float edge = canvas.at(13, 14).a;  // the outline crosses this pixel
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
    EXPECT_NEAR(canvas.totalAlpha(), 3.14159 * 25, 1.0) << "the area of the disc";
}

struct ShapeCase {
    std::string name;
    Look look;
    int x, y;
    float alpha;
    float tolerance = 1e-6f;
};

class ShapeCoverage : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCoverage, PixelCoverage) {
    const ShapeCase& c = GetParam();
    const Canvas canvas = renderLooks(symbolOf({c.look}), 1, Matrix{}, 20, 20);
    EXPECT_NEAR(canvas.at(c.x, c.y).a, c.alpha, c.tolerance);
}

Look triangle() {
    Look look = filled(Shape::polygon, {});
    // The slanted edge is x + y = 20. Pixel (10, 9) has corner sums from 19 to 21, so the edge
    // halves it.
    look.points = {{0, 0}, {20, 0}, {0, 20}};
    return look;
}

Look rounded() {
    Look look = filled(Shape::roundRect, {0, 0, 20, 20});
    // The corner's arc is centred on (8, 8). The nearest point of pixel (0, 0) is (1, 1), about
    // 9.9 away, so a radius of 8 leaves that pixel empty.
    look.radius = 8;
    return look;
}

Look ring() {
    // A stroke 2 wide runs half to each side of the outline at 2, covering 1 to 3; the clear fill
    // leaves the middle at alpha 0.
    Look look = filled(Shape::rect, {2, 2, 16, 16});
    look.fill = {0, 0, 0, 0};
    look.stroke = {255, 0, 0, 255};
    look.strokeWidth = 2;
    return look;
}

Look halfAlpha() {
    Look look = filled(Shape::rect, {0, 0, 20, 20});
    look.alpha = 0.5;
    return look;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeCoverage,
                         ::testing::Values(ShapeCase{"RectCorner", filled(Shape::rect, {0, 0, 20, 20}), 0, 0, 1},
                                           ShapeCase{"RoundRectCutsItsCorner", rounded(), 0, 0, 0},
                                           ShapeCase{"RoundRectMiddle", rounded(), 10, 10, 1},
                                           ShapeCase{"TriangleInside", triangle(), 2, 2, 1},
                                           ShapeCase{"TriangleOutside", triangle(), 15, 15, 0},
                                           ShapeCase{"TriangleDiagonalHalfCovered", triangle(), 10, 9, 0.5, 0.13f},
                                           ShapeCase{"StrokeOnOutline", ring(), 2, 10, 1},
                                           ShapeCase{"StrokeLeavesMiddleEmpty", ring(), 10, 10, 0},
                                           ShapeCase{"LookAlpha", halfAlpha(), 5, 5, 0.5, 0.005f}),
                         [](const auto& info) { return info.param.name; });

TEST(FillLooks, TextAndTapAreasAreLeftOutAndBoundsHoldStrokes) {
    Look text = filled(Shape::text, {0, 0, 20, 20});
    Look tap = filled(Shape::rect, {0, 0, 20, 20});
    tap.tapArea = true;
    const Symbol symbol = symbolOf({text, tap, ring()});
    EXPECT_EQ(renderLooks(symbolOf({text, tap}), 1, Matrix{}, 20, 20).totalAlpha(), 0);
    // Only the ring counts: 2 - 1 = 1 on the left and 16 + 2 = 18 in width. The text or the tap
    // area would have given 0 and 20.
    const Rect bounds = paintedBounds(symbol, 1);
    EXPECT_DOUBLE_EQ(bounds.x, 1);
    EXPECT_DOUBLE_EQ(bounds.w, 18);
}

TEST(Blur, SpreadsTheDiscAndKeepsItsAlpha) {
    const Canvas sharp = disc();
    const Canvas soft = blurred(sharp, 3, 3);
    ASSERT_FLOAT_EQ(sharp.at(10, 6).a, 1.0f);
    EXPECT_LT(soft.at(10, 6).a, 0.99f) << "just inside the outline it softens";
    EXPECT_GT(soft.at(10, 6).a, 0.5f);
    EXPECT_GT(soft.at(10, 4).a, 0.0f) << "alpha reaches past the old outline";
    EXPECT_GT(soft.at(10, 4).a, soft.at(10, 2).a) << "and fades with distance";
    EXPECT_NEAR(soft.totalAlpha(), sharp.totalAlpha(), sharp.totalAlpha() * 0.01);
    EXPECT_FLOAT_EQ(soft.at(10, 10).r / soft.at(10, 10).a, 1.0f) << "white stays white on premultiplied alpha";
}

TEST(Blur, WiderAmountSpreadsFurtherAndZeroChangesNothing) {
    const Canvas sharp = disc();
    EXPECT_GT(blurred(sharp, 5.6, 5.6).at(10, 1).a, blurred(sharp, 2, 2).at(10, 1).a);
    const Canvas same = blurred(sharp, 0, 0);
    EXPECT_EQ(same.at(14, 14).a, sharp.at(14, 14).a);
    const Canvas sideways = blurred(sharp, 4, 0);
    EXPECT_EQ(sideways.at(10, 3).a, 0.0f) << "no vertical spread";
    EXPECT_GT(sideways.at(3, 10).a, 0.0f);
}

TEST(Blur, BoxRadiusMatchesTheAskedVariance) {
    EXPECT_DOUBLE_EQ(boxRadiusForVariance(0), 0);
    // A box n pixels wide has variance (n * n - 1) / 12: 8 / 12 for 3 pixels and 24 / 12 for 5,
    // with radii 1 and 2.
    EXPECT_NEAR(boxRadiusForVariance(2.0 / 3.0), 1.0, 1e-9) << "a 3-pixel box has variance 2/3";
    EXPECT_NEAR(boxRadiusForVariance(2.0), 2.0, 1e-9) << "a 5-pixel box has variance 2";
}

TEST(CanvasToBitmap, GivesStraightAlpha) {
    Canvas canvas(1, 1);
    canvas.blend(0, 0, Color{255, 255, 255, 255}, 0.5f);
    const std::uint32_t pixel = toBitmap(canvas).pixels()[0];
    // Half of 255 is 127.5, rounded to 128, and dividing the stored colour 0.5 by alpha 0.5 brings
    // white back to 255.
    EXPECT_EQ(pixel, Bitmap::pack(255, 255, 255, 128));
}

}  // namespace
}  // namespace tessera
