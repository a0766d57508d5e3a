/*
 * Draws the flake samples ahead of time, one bitmap for each pairing of depth and sample.
 * renderFlakeBitmaps takes size and blur from the depth, and renderFlake draws the sample sharp on
 * a canvas with room for the blur, then blurs it.
 */
#include "effects/flake_bitmaps.h"

#include "effects/snow_depths.h"
#include "platform/raster/blur.h"
#include "platform/raster/fill_looks.h"

#include <cmath>

namespace tessera {

Symbol defaultFlakeSymbol() {
    Symbol flake;
    flake.name = "(default flake)";
    flake.width = 10;
    flake.height = 10;
    Look circle;
    circle.shape = Shape::ellipse;
    circle.box = {-5, -5, 10, 10};
    circle.fill = {255, 255, 255, 255};
    flake.looks.push_back(circle);
    return flake;
}

BitmapPtr renderFlake(const Symbol& sample, double size, double blur) {
    const Rect bounds = paintedBounds(sample, 1);
    // With bounds 10 wide and a blur of 2 this gives 1 + 14 = 15 pixels, and the origin below
    // lands at 2 + 5 = 7.
    const int width = 1 + static_cast<int>(std::floor(2 * blur + bounds.w));
    const int height = 1 + static_cast<int>(std::floor(2 * blur + bounds.h));
    const double scale = size / kNearestFlakeSize;
    const Matrix place = Matrix::translation(blur + bounds.w / 2, blur + bounds.h / 2) * Matrix::scaling(scale, scale);
    const Canvas sharp = renderLooks(sample, 1, place, width, height);
    return std::make_shared<const Bitmap>(toBitmap(blurred(sharp, blur, blur)));
}

std::vector<BitmapPtr> renderFlakeBitmaps(const std::vector<const Symbol*>& samples, double blurCoeff) {
    std::vector<BitmapPtr> bitmaps;
    bitmaps.reserve(samples.size() * kSnowDepths);
    for (int depth = 0; depth < kSnowDepths; ++depth) {
        // Samples must not be null. With three of them, sample 1 at depth 2 is bitmap 7.
        for (const Symbol* sample : samples) {
            bitmaps.push_back(renderFlake(*sample, flakeSize(depth), flakeBlur(depth, blurCoeff)));
        }
    }
    return bitmaps;
}

}  // namespace tessera
