#include "platform/pictures/hit_mask.h"

#include "platform/pictures/svg_alpha.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

constexpr int largestSide = 512;  // cells; finer than any finger
constexpr int tileSide = 32;      // cells
constexpr std::uint8_t opaqueEnough = 64;

// Cells per unit of the box: two, or fewer for a big picture.
double cellsPerUnit(const Rect& box) {
    const double side = std::max(box.w, box.h);
    return side <= 0 ? 1 : std::min(2.0, largestSide / side);
}

int cellCount(double length, double density) { return std::max(1, static_cast<int>(std::ceil(length * density))); }

// The box grown by the margin and one cell: nothing of the mask lies beyond.
Rect reachOf(const Rect& box, double margin) {
    const double grow = margin + 1 / cellsPerUnit(box);
    return {box.x - grow, box.y - grow, box.w + 2 * grow, box.h + 2 * grow};
}

// Steps between cells, one cell across or 1.4142 diagonally.
float stepsBetween(int dx, int dy) {
    const int across = std::max(std::abs(dx), std::abs(dy));
    const int diagonal = std::min(std::abs(dx), std::abs(dy));
    return static_cast<float>(across - diagonal) * 1.0f + static_cast<float>(diagonal) * 1.4142f;
}

int floorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

}  // namespace

HitMask::HitMask(std::filesystem::path file, Rect box, double margin)
    : file_(std::move(file)),
      box_(box),
      margin_(std::max(0.0, margin)),
      reach_(reachOf(box_, margin_)),
      columns_(cellCount(box_.w, cellsPerUnit(box_))),
      rows_(cellCount(box_.h, cellsPerUnit(box_))),
      unitX_(box_.w / columns_),
      unitY_(box_.h / rows_),
      pad_(static_cast<int>(std::ceil(margin_ / std::min(unitX_, unitY_)))) {}

const HitMask::Tile& HitMask::tile(TileAt at) const {
    const auto found = tiles_.find(at);
    if (found != tiles_.end()) return found->second;
    const PixelWindow window{at.first * tileSide, at.second * tileSide,
                             std::min(tileSide, columns_ - at.first * tileSide),
                             std::min(tileSide, rows_ - at.second * tileSide)};
    const std::optional<AlphaPixels> pixels = rasteriseSvgAlpha(file_, columns_, rows_, window);
    Tile cells(static_cast<std::size_t>(tileSide) * tileSide, 0);
    if (!pixels || pixels->width != window.width || pixels->height != window.height) {
        undrawable_ = true;
    } else {
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                cells[static_cast<std::size_t>(y) * tileSide + x] =
                    pixels->alpha[static_cast<std::size_t>(y) * window.width + x] >= opaqueEnough;
            }
        }
    }
    return tiles_.emplace(at, std::move(cells)).first->second;
}

bool HitMask::opaque(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
    const Tile& cells = tile({column / tileSide, row / tileSide});
    return cells[static_cast<std::size_t>(row % tileSide) * tileSide + column % tileSide] != 0;
}

bool HitMask::anyOpaqueWithin(int column, int row) const {
    const float reach = static_cast<float>(pad_);
    // Tiles first, so that a picture that cannot be drawn is known before any cell is read.
    for (int tileRow = floorDiv(std::max(0, row - pad_), tileSide);
         tileRow <= floorDiv(std::min(rows_ - 1, row + pad_), tileSide); ++tileRow) {
        for (int tileColumn = floorDiv(std::max(0, column - pad_), tileSide);
             tileColumn <= floorDiv(std::min(columns_ - 1, column + pad_), tileSide); ++tileColumn) {
            tile({tileColumn, tileRow});
        }
    }
    if (undrawable_) return false;
    for (int dy = -pad_; dy <= pad_; ++dy) {
        for (int dx = -pad_; dx <= pad_; ++dx) {
            if (stepsBetween(dx, dy) <= reach && opaque(column + dx, row + dy)) return true;
        }
    }
    return false;
}

bool HitMask::covers(Point p) const {
    if (!reach_.contains(p)) return false;  // most touches on a picture's clip land far from it
    const int column = static_cast<int>(std::floor((p.x - box_.x) / unitX_));
    const int row = static_cast<int>(std::floor((p.y - box_.y) / unitY_));
    const std::lock_guard lock(mutex_);
    const bool hit = anyOpaqueWithin(column, row);
    return undrawable_ ? box_.contains(p) : hit;
}

std::size_t HitMask::tilesDrawn() const {
    const std::lock_guard lock(mutex_);
    return tiles_.size();
}

}  // namespace tessera
