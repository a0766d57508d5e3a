/*
 * Paints looks by testing sample points against their signed distance, so one test serves fills
 * and strokes alike. Looks are first filtered by painted, then their pixels are walked within a
 * clipped box, mapped back into the look's own coordinates and blended by coverage. The canvas
 * accumulates the looks in the symbol's order, later ones over earlier ones.
 */
#include "platform/raster/fill_looks.h"

#include "platform/look_geometry.h"
#include "platform/raster/shape_distance.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

constexpr int kSamplesPerSide = 4;
constexpr float kSampleWeight = 1.0f / (kSamplesPerSide * kSamplesPerSide);

// Whether shapeDistance has a value depends on the look and not on the point, so testing the
// centre answers for all points. coverageAt dereferences the distance on the strength of this
// check.
bool painted(const Look& look, int frame) {
    return !look.tapArea && look.frames.contains(frame) && shapeDistance(look, look.box.centre()).has_value() &&
           (!look.fill.transparent() || (!look.stroke.transparent() && look.strokeWidth > 0));
}

double halfStroke(const Look& look) { return look.stroke.transparent() ? 0 : look.strokeWidth / 2; }

Rect grown(const Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Scales the colour's own alpha: 200 at alpha 0.5 becomes 100.
Color faded(Color color, double alpha) {
    color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * color.a));
    return color;
}

struct Coverage {
    float fill = 0;
    float stroke = 0;
};

// Counts the samples that hit, each worth 1/16 of the pixel. Eight hits inside the outline give a
// fill coverage of 0.5.
Coverage coverageAt(const Look& look, const Matrix& canvasToLook, int px, int py) {
    const double half = halfStroke(look);
    Coverage c;
    for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            // Samples sit in the middle of their cells, at 0.125, 0.375, 0.625 and 0.875 of the
            // pixel.
            const Point sample{px + (sx + 0.5) / kSamplesPerSide, py + (sy + 0.5) / kSamplesPerSide};
            const double d = *shapeDistance(look, canvasToLook.apply(sample));
            if (d <= 0) c.fill += kSampleWeight;
            // The stroke straddles the outline: a width of 2 takes distances from -1 to 1. Its
            // inner half is counted as fill too, and covers it because the stroke is blended
            // second.
            if (half > 0 && std::abs(d) <= half) c.stroke += kSampleWeight;
        }
    }
    return c;
}

void fillLook(const Look& look, int frame, const Matrix& symbolToCanvas, Canvas& canvas) {
    const Matrix lookToCanvas = symbolToCanvas * lookMatrix(look, frame);
    // A look flattened to a line or point has no way back from canvas to look, and nothing to
    // paint.
    if (!lookToCanvas.invertible()) return;
    const Matrix canvasToLook = lookToCanvas.inverted();
    const double alpha = lookAlpha(look, frame);
    const Color fill = faded(look.fill, alpha);
    const Color stroke = faded(look.stroke, alpha);
    // The extra unit leaves room for antialiasing at the rim. Clipping to the canvas afterwards is
    // required, since blend does not check positions.
    const Rect reach = symbolToCanvas.mapRect(grown(lookBounds(look, frame), halfStroke(look) + 1));
    const int left = std::max(0, static_cast<int>(std::floor(reach.x)));
    const int top = std::max(0, static_cast<int>(std::floor(reach.y)));
    const int right = std::min(canvas.width(), static_cast<int>(std::ceil(reach.right())));
    const int bottom = std::min(canvas.height(), static_cast<int>(std::ceil(reach.bottom())));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Coverage c = coverageAt(look, canvasToLook, x, y);
            canvas.blend(x, y, fill, c.fill);
            canvas.blend(x, y, stroke, c.stroke);
        }
    }
}

}  // namespace

void fillLooks(const Symbol& symbol, int frame, const Matrix& symbolToCanvas, Canvas& canvas) {
    for (const Look& look : symbol.looks) {
        if (painted(look, frame)) fillLook(look, frame, symbolToCanvas, canvas);
    }
}

Canvas renderLooks(const Symbol& symbol, int frame, const Matrix& symbolToCanvas, int width, int height) {
    Canvas canvas(width, height);
    fillLooks(symbol, frame, symbolToCanvas, canvas);
    return canvas;
}

// Uses the same test as fillLooks, so both agree on which looks count. With none painted, a
// default Rect comes back.
Rect paintedBounds(const Symbol& symbol, int frame) {
    Rect bounds;
    for (const Look& look : symbol.looks) {
        if (painted(look, frame)) bounds = bounds.united(grown(lookBounds(look, frame), halfStroke(look)));
    }
    return bounds;
}

}  // namespace tessera
