#pragma once

#include "platform/bitmap.h"
#include "platform/color.h"

#include <vector>

namespace tessera {

// One pixel with premultiplied alpha, each channel 0 to 1: blurring and
// compositing work on these so that transparent pixels bring no colour.
struct Premultiplied {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// A picture being drawn on the CPU, before it becomes a Bitmap.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Premultiplied& at(int x, int y) { return pixels_[index(x, y)]; }
    const Premultiplied& at(int x, int y) const { return pixels_[index(x, y)]; }

    // Source-over: colour with the given coverage (0 to 1) laid on the pixel.
    void blend(int x, int y, const Color& color, float coverage);
    double totalAlpha() const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Premultiplied> pixels_;
};

// Straight-alpha RGBA, rounded to bytes.
Bitmap toBitmap(const Canvas& canvas);

}  // namespace tessera
