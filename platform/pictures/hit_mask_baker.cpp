/*
 * Turns the SVG looks of a library into grids of touchable cells that can later be looked up
 * without drawing. bakeHitMasks walks the looks and passes over repeats, and bake draws one
 * picture whole and marks the cells whose alpha reaches the touch threshold. The margin is left
 * out of the grid, since HitMask applies it when a touch is answered, so looks differing only in
 * margin share one grid.
 */
#include "platform/pictures/hit_mask_baker.h"

#include "platform/file_text.h"
#include "platform/pictures/hit_mask.h"
#include "platform/pictures/svg_alpha.h"

#include <set>
#include <tuple>

namespace tessera {
namespace {

std::optional<BakedHitMasks::Mask> bake(const HitMask& mask) {
    const std::optional<std::string> text = readFileText(mask.file());
    if (!text) return std::nullopt;
    const int columns = mask.columns();
    const int rows = mask.rows();
    const std::optional<AlphaPixels> pixels = rasteriseSvgAlpha(mask.file(), columns, rows, {0, 0, columns, rows});
    if (!pixels || pixels->width != columns || pixels->height != rows) return std::nullopt;
    BakedHitMasks::Mask baked{BakedHitMasks::hashOf(*text), OpaqueCells(columns, rows)};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (pixels->alpha[static_cast<std::size_t>(row) * columns + column] >= HitMask::kOpaqueEnough) {
                baked.cells.set(column, row);
            }
        }
    }
    return baked;
}

}  // namespace

std::vector<BakedHitMasks::Mask> bakeHitMasks(const Library& library, std::vector<std::string>& skipped) {
    std::vector<BakedHitMasks::Mask> masks;
    std::set<std::tuple<std::string, int, int>> done;
    for (const auto& [name, symbol] : library.symbols()) {
        for (const Look& look : symbol.looks) {
            // The key is claimed before baking, so a failing picture is tried and reported once
            // for each size, not once for each look.
            if (!look.hitMask || !done.emplace(look.hitMask->file(), look.hitMask->columns(), look.hitMask->rows()).second) {
                continue;
            }
            if (std::optional<BakedHitMasks::Mask> baked = bake(*look.hitMask)) {
                masks.push_back(std::move(*baked));
            } else {
                skipped.push_back(look.hitMask->file());
            }
        }
    }
    return masks;
}

}  // namespace tessera
