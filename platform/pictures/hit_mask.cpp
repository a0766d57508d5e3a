#include "platform/pictures/hit_mask.h"

#include "platform/file_text.h"
#include "platform/pictures/baked_hit_masks.h"
#include "platform/pictures/svg_alpha.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <tuple>

namespace tessera {
namespace {

constexpr int largestSide = 512;  // cells; finer than any finger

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

// Whether any cell of the window within `reach` steps of `centre` is opaque.
template <class OpaqueAt>
bool anyWithinReach(const PixelWindow& window, std::pair<int, int> centre, int reach, const OpaqueAt& opaqueAt) {
    for (int y = window.y; y < window.y + window.height; ++y) {
        for (int x = window.x; x < window.x + window.width; ++x) {
            if (opaqueAt(x, y) && stepsBetween(x - centre.first, y - centre.second) <= static_cast<float>(reach)) {
                return true;
            }
        }
    }
    return false;
}

struct BakedSource {
    std::mutex mutex;
    std::filesystem::path file;
    std::optional<BakedHitMasks> masks;
    bool read = false;
};

BakedSource& bakedSource() {
    static BakedSource source;
    return source;
}

void sayDamaged(const std::filesystem::path& file, const std::string& error) {
    std::cerr << "tessera: baked hit masks " << file.string() << ": " << error
              << "; pictures are drawn when touched instead\n";
}

// The baked cells of this picture at this size, if the file holds them.
std::optional<OpaqueCells> bakedCells(const std::string& picture, int columns, int rows) {
    BakedSource& source = bakedSource();
    const std::lock_guard lock(source.mutex);
    if (!source.read) {
        source.read = true;
        std::error_code missing;
        std::string error;
        if (!source.file.empty() && std::filesystem::exists(source.file, missing)) {
            source.masks = BakedHitMasks::read(source.file, error);
            if (!source.masks) sayDamaged(source.file, error);
        }
    }
    if (!source.masks) return std::nullopt;
    const std::optional<std::string> text = readFileText(picture);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<OpaqueCells> cells = source.masks->find(*text, columns, rows, error);
    if (!error.empty()) sayDamaged(source.file, error);
    return cells;
}

}  // namespace

struct HitMask::Answers {
    std::mutex mutex;
    std::optional<OpaqueCells> baked;
    std::map<Cell, bool> cells;
    std::size_t cellsDrawn = 0;
    bool undrawable = false;
};

void HitMask::useBaked(std::filesystem::path file) {
    BakedSource& source = bakedSource();
    const std::lock_guard lock(source.mutex);
    source.file = std::move(file);
    source.masks.reset();
    source.read = false;
}

// What a cell answers depends only on the picture, the cells it is drawn in and
// the margin, not on where the box stands.
HitMask::Answers& HitMask::answers() const {
    std::call_once(answersFound_, [this] {
        using Key = std::tuple<std::string, int, int, int>;
        static std::mutex mutex;
        static std::map<Key, std::weak_ptr<Answers>> shared;
        const Key key{file_, columns_, rows_, pad_};
        const std::lock_guard lock(mutex);
        const auto found = shared.find(key);
        if (found != shared.end()) answers_ = found->second.lock();
        if (answers_) return;
        std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
        answers_ = std::make_shared<Answers>();
        answers_->baked = bakedCells(file_, columns_, rows_);
        shared[key] = answers_;
    });
    return *answers_;
}

HitMask::HitMask(std::string file, Rect box, double margin)
    : file_(std::move(file)),
      box_(box),
      margin_(std::max(0.0, margin)),
      reach_(reachOf(box_, margin_)),
      columns_(cellCount(box_.w, cellsPerUnit(box_))),
      rows_(cellCount(box_.h, cellsPerUnit(box_))),
      unitX_(box_.w / columns_),
      unitY_(box_.h / rows_),
      pad_(static_cast<int>(std::ceil(margin_ / std::min(unitX_, unitY_)))) {}

// The cells within the margin of this one, as far as the mask reaches.
PixelWindow HitMask::windowAround(Cell cell) const {
    const auto [column, row] = cell;
    const int left = std::max(0, column - pad_);
    const int top = std::max(0, row - pad_);
    return {left, top, std::min(columns_, column + pad_ + 1) - left, std::min(rows_, row + pad_ + 1) - top};
}

bool HitMask::bakedAnswer(Cell cell, const OpaqueCells& baked) const {
    return anyWithinReach(windowAround(cell), cell, pad_, [&](int x, int y) { return baked.at(x, y); });
}

// Nothing when the picture cannot be drawn.
std::optional<bool> HitMask::drawnAnswer(Cell cell, Answers& known) const {
    const PixelWindow window = windowAround(cell);
    if (window.width <= 0 || window.height <= 0) return false;
    const std::optional<AlphaPixels> pixels = rasteriseSvgAlpha(file_, columns_, rows_, window);
    if (!pixels || pixels->width != window.width || pixels->height != window.height) return std::nullopt;
    known.cellsDrawn += pixels->alpha.size();
    return anyWithinReach(window, cell, pad_, [&](int x, int y) {
        return pixels->alpha[static_cast<std::size_t>(y - window.y) * window.width + (x - window.x)] >= kOpaqueEnough;
    });
}

bool HitMask::covers(Point p) const {
    if (!reach_.contains(p)) return false;  // most touches on a picture's clip land far from it
    const int column = static_cast<int>(std::floor((p.x - box_.x) / unitX_));
    const int row = static_cast<int>(std::floor((p.y - box_.y) / unitY_));
    Answers& known = answers();
    const std::lock_guard lock(known.mutex);
    if (known.undrawable) return box_.contains(p);
    if (known.baked) return bakedAnswer({column, row}, *known.baked);
    const auto answer = known.cells.find({column, row});
    if (answer != known.cells.end()) return answer->second;
    const std::optional<bool> hit = drawnAnswer({column, row}, known);
    if (!hit) {
        known.undrawable = true;
        return box_.contains(p);
    }
    known.cells.emplace(Cell{column, row}, *hit);
    return *hit;
}

std::size_t HitMask::cellsDrawn() const {
    Answers& known = answers();
    const std::lock_guard lock(known.mutex);
    return known.cellsDrawn;
}

}  // namespace tessera
