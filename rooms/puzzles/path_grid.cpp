/*
 * Keeps a picture frame for each cell and works out moves between neighbours. Callers select a
 * cell, ask moveToward for a move and pass it to apply, so finding a move changes nothing by
 * itself.
 */
#include "rooms/puzzles/path_grid.h"

#include <cstddef>
#include <utility>

namespace tessera {

PathGrid::PathGrid(PathGridLayout layout) : layout_(std::make_shared<const PathGridLayout>(std::move(layout))) {
    reset();
}

int PathGrid::frameOf(int cell) const { return isCell(cell) ? frames_[static_cast<std::size_t>(cell - 1)] : 0; }

void PathGrid::select(int cell) {
    if (isCell(cell)) selected_ = cell;
}

std::optional<PathGrid::Move> PathGrid::moveToward(Side side) const {
    if (!selected_) return std::nullopt;
    const int from = *selected_;
    const int to = layout_->neighbours[static_cast<std::size_t>(from - 1)][static_cast<std::size_t>(side)];
    // An out-of-range neighbour has frame 0, so it yields no move either.
    if (frameOf(to) != emptyFrame) return std::nullopt;
    return Move{from, to, frameOf(from)};
}

// The picture lands before the old place is marked, so a cell moved onto
// itself ends up left behind.
void PathGrid::apply(const Move& move) {
    if (!isCell(move.from) || !isCell(move.to)) return;
    frames_[static_cast<std::size_t>(move.to - 1)] = move.frame;
    // The left-behind frame is 9, not the empty 2, so moveToward will not enter this cell again
    // before a reset.
    frames_[static_cast<std::size_t>(move.from - 1)] = leftBehindFrame;
    selected_ = move.to;
}

bool PathGrid::solved() const { return frameOf(layout_->goal) == markerFrame; }

void PathGrid::reset() {
    // The frames must be sized first, because isCell takes its upper limit from them.
    frames_.assign(layout_->neighbours.size(), emptyFrame);
    if (isCell(layout_->start)) frames_[static_cast<std::size_t>(layout_->start - 1)] = markerFrame;
    selected_.reset();
}

}  // namespace tessera
