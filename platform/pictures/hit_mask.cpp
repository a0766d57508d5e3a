#include "platform/pictures/hit_mask.h"

#include "platform/pictures/svg_alpha.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessera {
namespace {

constexpr int largestSide = 512;  // cells; finer than any finger
constexpr std::uint8_t opaqueEnough = 64;

// Cells per unit of the box: two, or fewer for a big picture.
double cellsPerUnit(const Rect& box) {
    const double side = std::max(box.w, box.h);
    return side <= 0 ? 1 : std::min(2.0, largestSide / side);
}

std::vector<std::uint8_t> opaqueCells(const AlphaPixels& pixels, int pad, int width) {
    std::vector<std::uint8_t> on(static_cast<std::size_t>(width) * static_cast<std::size_t>(pixels.height + 2 * pad),
                                 0);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t alpha = pixels.alpha[static_cast<std::size_t>(y) * pixels.width + x];
            on[static_cast<std::size_t>(y + pad) * width + x + pad] = alpha >= opaqueEnough;
        }
    }
    return on;
}

// Marks every cell within pad cells of an opaque one (a two-pass chamfer distance).
void grow(std::vector<std::uint8_t>& on, int width, int height, int pad) {
    constexpr float straight = 1.0f;
    constexpr float diagonal = 1.4142f;
    std::vector<float> distance(on.size(), std::numeric_limits<float>::max());
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (on[i]) distance[i] = 0;
    }
    const auto at = [&](int x, int y) -> float& { return distance[static_cast<std::size_t>(y) * width + x]; };
    const auto relax = [&](int x, int y, int dx, int dy, float step) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx >= 0 && nx < width && ny >= 0 && ny < height) at(x, y) = std::min(at(x, y), at(nx, ny) + step);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            relax(x, y, -1, 0, straight), relax(x, y, 0, -1, straight);
            relax(x, y, -1, -1, diagonal), relax(x, y, 1, -1, diagonal);
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            relax(x, y, 1, 0, straight), relax(x, y, 0, 1, straight);
            relax(x, y, 1, 1, diagonal), relax(x, y, -1, 1, diagonal);
        }
    }
    for (std::size_t i = 0; i < on.size(); ++i) on[i] = distance[i] <= static_cast<float>(pad);
}

}  // namespace

HitMask::HitMask(std::filesystem::path file, Rect box, double margin)
    : file_(std::move(file)), box_(box), margin_(std::max(0.0, margin)) {}

void HitMask::make() const {
    const double density = cellsPerUnit(box_);
    const std::optional<AlphaPixels> pixels =
        rasteriseSvgAlpha(file_, std::max(1, static_cast<int>(std::ceil(box_.w * density))),
                          std::max(1, static_cast<int>(std::ceil(box_.h * density))));
    made_ = true;
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return;
    Cells cells;
    cells.unitX = box_.w / pixels->width;
    cells.unitY = box_.h / pixels->height;
    cells.pad = static_cast<int>(std::ceil(margin_ / std::min(cells.unitX, cells.unitY)));
    cells.width = pixels->width + 2 * cells.pad;
    cells.height = pixels->height + 2 * cells.pad;
    cells.on = opaqueCells(*pixels, cells.pad, cells.width);
    if (cells.pad > 0) grow(cells.on, cells.width, cells.height, cells.pad);
    cells_ = std::move(cells);
}

bool HitMask::covers(Point p) const {
    std::call_once(once_, [this] { make(); });
    if (cells_.on.empty()) return box_.contains(p);
    const int x = static_cast<int>(std::floor((p.x - box_.x) / cells_.unitX)) + cells_.pad;
    const int y = static_cast<int>(std::floor((p.y - box_.y) / cells_.unitY)) + cells_.pad;
    if (x < 0 || y < 0 || x >= cells_.width || y >= cells_.height) return false;
    return cells_.on[static_cast<std::size_t>(y) * cells_.width + x] != 0;
}

}  // namespace tessera
