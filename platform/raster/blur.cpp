/*
 * Softens a copy of the source by running a one-dimensional filter three times along the rows and
 * then three times down the columns. The amount for an axis becomes a variance, which is shared
 * equally among the passes because the variances of successive blurs add up. A search then finds
 * the box radius with that share, and its weights serve all the passes of the axis.
 */
#include "platform/raster/blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessera {
namespace {

constexpr int kPasses = 3;

struct BoxKernel {
    int reach = 0;               // pixels on each side with any weight
    std::vector<float> weights;  // index = offset + reach, normalised
};

// Weighted mean of the squared offsets. For radius 1.5 the moment is 2 + 2 * 0.5 * 4 = 6 and the
// weight 4, so the variance is 1.5.
double boxVariance(double radius) {
    const double whole = std::floor(radius);
    const double fraction = radius - whole;
    const int n = static_cast<int>(whole);
    double moment = 0;
    for (int i = 1; i <= n; ++i) moment += 2.0 * i * i;
    moment += 2.0 * fraction * (n + 1) * (n + 1);
    return moment / (2 * whole + 1 + 2 * fraction);
}

// The weights are divided by their sum so that a pass keeps the brightness. Radius 0.5 gives 0.5,
// 1, 0.5 over 2, which is 0.25, 0.5, 0.25.
BoxKernel boxKernel(double radius) {
    const int n = static_cast<int>(std::floor(radius));
    const double fraction = radius - n;
    BoxKernel kernel;
    kernel.reach = fraction > 0 ? n + 1 : n;
    kernel.weights.assign(static_cast<std::size_t>(2 * kernel.reach + 1), 1.0f);
    if (fraction > 0) kernel.weights.front() = kernel.weights.back() = static_cast<float>(fraction);
    const float total = static_cast<float>(2 * n + 1 + 2 * fraction);
    for (float& w : kernel.weights) w /= total;
    return kernel;
}

Premultiplied& scaledAdd(Premultiplied& into, const Premultiplied& p, float w) {
    into.r += p.r * w;
    into.g += p.g * w;
    into.b += p.b * w;
    into.a += p.a * w;
    return into;
}

// One pass along a line of `count` pixels, reached through pixelAt(canvas, i).
void blurLine(Canvas& canvas, const BoxKernel& kernel, int count, auto pixelAt, std::vector<Premultiplied>& line) {
    line.resize(static_cast<std::size_t>(count));
    // The pass reads from this copy; reading the canvas would mix in pixels it has already
    // blurred.
    for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = pixelAt(canvas, i);
    for (int i = 0; i < count; ++i) {
        Premultiplied sum;
        // Weights that fall off the line are dropped without rescaling the rest, which is what
        // makes the outside count as transparent.
        const int from = std::max(0, i - kernel.reach);
        const int to = std::min(count - 1, i + kernel.reach);
        for (int j = from; j <= to; ++j) {
            scaledAdd(sum, line[static_cast<std::size_t>(j)],
                      kernel.weights[static_cast<std::size_t>(j - i + kernel.reach)]);
        }
        pixelAt(canvas, i) = sum;
    }
}

void blurRows(Canvas& canvas, const BoxKernel& kernel) {
    std::vector<Premultiplied> line;
    for (int y = 0; y < canvas.height(); ++y) {
        blurLine(
            canvas, kernel, canvas.width(), [y](Canvas& c, int x) -> Premultiplied& { return c.at(x, y); }, line);
    }
}

void blurColumns(Canvas& canvas, const BoxKernel& kernel) {
    std::vector<Premultiplied> line;
    for (int x = 0; x < canvas.width(); ++x) {
        blurLine(
            canvas, kernel, canvas.height(), [x](Canvas& c, int y) -> Premultiplied& { return c.at(x, y); }, line);
    }
}

// An amount of 3 has variance 9 / 6 = 1.5, so a pass gets 0.5 and its box radius is 0.5.
BoxKernel passKernel(double amount) {
    const double variance = amount * amount / 6;
    return boxKernel(boxRadiusForVariance(variance / kPasses));
}

}  // namespace

double boxRadiusForVariance(double variance) {
    // Written as a negation so that NaN also gives 0.
    if (!(variance > 0)) return 0;
    double low = 0;
    // The variance grows with the radius, so doubling the upper end until it is large enough
    // brackets the answer for the halving below.
    double high = 1;
    while (boxVariance(high) < variance) high *= 2;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (boxVariance(mid) < variance ? low : high) = mid;
    }
    return (low + high) / 2;
}

Canvas blurred(const Canvas& source, double amountX, double amountY) {
    Canvas out = source;
    if (amountX > 0) {
        const BoxKernel kernel = passKernel(amountX);
        for (int pass = 0; pass < kPasses; ++pass) blurRows(out, kernel);
    }
    if (amountY > 0) {
        const BoxKernel kernel = passKernel(amountY);
        for (int pass = 0; pass < kPasses; ++pass) blurColumns(out, kernel);
    }
    return out;
}

}  // namespace tessera
