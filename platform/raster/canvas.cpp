/*
 * Stores pixels premultiplied while drawing and divides the alpha back out only when the finished
 * canvas becomes a bitmap. Half coverage of opaque red on an empty pixel is kept as red 0.5, alpha
 * 0.5, and comes out as bytes 255 and 128.
 */
#include "platform/raster/canvas.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Negative sizes become 0, giving a canvas without pixels.
Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// The position is not checked against the canvas, so callers clip first. Zero coverage or a
// transparent colour leaves the pixel untouched.
void Canvas::blend(int x, int y, const Color& color, float coverage) {
    const float a = coverage * static_cast<float>(color.a) / 255.0f;
    if (a <= 0) return;
    Premultiplied& dst = at(x, y);
    const float keep = 1.0f - a;
    dst.r = a * static_cast<float>(color.r) / 255.0f + dst.r * keep;
    dst.g = a * static_cast<float>(color.g) / 255.0f + dst.g * keep;
    dst.b = a * static_cast<float>(color.b) / 255.0f + dst.b * keep;
    dst.a = a + dst.a * keep;
}

double Canvas::totalAlpha() const {
    double total = 0;
    for (const Premultiplied& p : pixels_) total += p.a;
    return total;
}

Bitmap toBitmap(const Canvas& canvas) {
    Bitmap bitmap(canvas.width(), canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        std::uint32_t* const out = bitmap.row(y);
        for (int x = 0; x < canvas.width(); ++x) {
            const Premultiplied& p = canvas.at(x, y);
            // A pixel without alpha has no colour to recover; 0 here avoids the division and
            // yields transparent black.
            const float unpremultiply = p.a > 0 ? 1.0f / p.a : 0.0f;
            out[x] = Bitmap::pack(toByte(p.r * unpremultiply), toByte(p.g * unpremultiply), toByte(p.b * unpremultiply),
                                  toByte(p.a));
        }
    }
    return bitmap;
}

}  // namespace tessera
