/*
 * Keeps a picture-tile puzzle as one frame number per tile plus an optional selection, and tests
 * the frames against a goal. A tap only changes the selection or reports a move; the caller then
 * applies that move with `exchange`, so the frames stay as they were while the slide is shown.
 * Tile numbers run from 1, and `at` turns a checked number into an index.
 */
#include "rooms/puzzles/tile_board.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tessera {

namespace {
std::size_t at(int tile) { return static_cast<std::size_t>(tile - 1); }
}  // namespace

namespace {
// Resizing gives each tile a neighbour list, empty if the layout had none, so `neighbours` can
// index by any number that `isTile` accepts. It has to happen here, as the layout is const from
// then on.
std::shared_ptr<const TileBoardLayout> shared(TileBoardLayout layout) {
    layout.neighbours.resize(layout.startFrames.size());
    return std::make_shared<const TileBoardLayout>(std::move(layout));
}
}  // namespace

TileBoard::TileBoard(TileBoardLayout layout) : layout_(shared(std::move(layout))) { reset(); }

int TileBoard::frameOf(int tile) const { return isTile(tile) ? frames_[at(tile)] : 0; }

bool TileBoard::isEmpty(int tile) const {
    return isTile(tile) && layout_->emptyFrame && frames_[at(tile)] == *layout_->emptyFrame;
}

bool TileBoard::neighbours(int a, int b) const {
    return isTile(a) && isTile(b) && a != b &&
           std::ranges::find(layout_->neighbours[at(a)], b) != layout_->neighbours[at(a)].end();
}

// A reported move leaves the selection set; `exchange` is what clears it.
TileBoard::TapResult TileBoard::tapToSlide(int tile) {
    if (!isTile(tile)) return {};
    if (!selected_) {
        if (isEmpty(tile)) return {};
        selected_ = tile;
        return {Tap::selected, tile, tile};
    }
    if (!isEmpty(tile)) {
        selected_.reset();
        return {Tap::deselected, tile, tile};
    }
    if (!neighbours(*selected_, tile)) return {};
    return {Tap::move, *selected_, tile};
}

// Tapping the selected tile again is ignored and keeps the selection, because a tile is never its
// own neighbour.
TileBoard::TapResult TileBoard::tapToSwap(int tile) {
    if (!isTile(tile)) return {};
    if (!selected_) {
        selected_ = tile;
        return {Tap::selected, tile, tile};
    }
    if (!neighbours(*selected_, tile)) return {};
    return {Tap::move, *selected_, tile};
}

// Adjacency is not checked here, so callers pass the pair a tap reported. A bad tile number
// returns before the selection is touched.
void TileBoard::exchange(int a, int b) {
    if (!isTile(a) || !isTile(b)) return;
    std::swap(frames_[at(a)], frames_[at(b)]);
    selected_.reset();
}

void TileBoard::reset() {
    frames_ = layout_->startFrames;
    selected_.reset();
}

// An empty goal is met, while a condition without groups never holds. The lower bound is tested
// before the cast, which would turn a negative tile into a huge index.
bool BoardGoal::metBy(std::span<const int> frames) const {
    const auto onFrame = [&](const TileFrame& want) {
        return want.tile >= 1 && static_cast<std::size_t>(want.tile) <= frames.size() &&
               frames[at(want.tile)] == want.frame;
    };
    const auto groupHolds = [&](const Group& group) { return std::ranges::all_of(group, onFrame); };
    return std::ranges::all_of(conditions, [&](const Condition& any) { return std::ranges::any_of(any, groupHolds); });
}

// For 2 tiles this gives two conditions of one group each: tile 1 on frame 1, and tile 2 on frame
// 2.
BoardGoal BoardGoal::eachOnOwnFrame(int tiles) {
    BoardGoal goal;
    for (int k = 1; k <= tiles; ++k) goal.conditions.push_back({{{k, k}}});
    return goal;
}

}  // namespace tessera
