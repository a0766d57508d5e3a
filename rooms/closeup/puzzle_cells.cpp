/*
 * Places, lights and slides a puzzle's numbered child clips for their owner. setUp has to run
 * first, while the cells stand at home, because show and slide move them to the positions it
 * stores; cell numbers start at 1 and the vector at 0.
 */
#include "rooms/closeup/puzzle_cells.h"

#include "platform/runtime.h"

#include <utility>

namespace tessera {

PuzzleCells::PuzzleCells(Clip& owner, std::string prefix, int count, GlowFilter glow)
    : owner_(owner), prefix_(std::move(prefix)), count_(count), glow_(glow), homes_(static_cast<std::size_t>(count)) {}

Clip* PuzzleCells::at(int num) const {
    return num >= 1 && num <= count_ ? owner_.child(prefix_ + std::to_string(num)) : nullptr;
}

void PuzzleCells::setUp(std::span<const int> frames) {
    for (int num = 1; num <= count_; ++num) {
        Clip* cell = at(num);
        if (!cell) continue;
        homes_[static_cast<std::size_t>(num - 1)] = {cell->x(), cell->y()};
        // With fewer frames than cells, the remaining cells keep the frame they have.
        if (static_cast<std::size_t>(num) <= frames.size())
            cell->gotoAndStop(frames[static_cast<std::size_t>(num - 1)]);
    }
    light(std::nullopt);
}

void PuzzleCells::show(int num, int frame) {
    Clip* cell = at(num);
    if (!cell) return;
    const Home home = homes_[static_cast<std::size_t>(num - 1)];
    cell->setPosition(home.x, home.y);
    cell->gotoAndStop(frame);
}

void PuzzleCells::light(std::optional<int> selected) {
    for (int num = 1; num <= count_; ++num) {
        // An empty selection equals no number, so every cell loses its glow.
        if (Clip* cell = at(num)) cell->setGlow(selected == num ? std::optional(glow_) : std::nullopt);
    }
}

void PuzzleCells::slide(int num, int to, double seconds, std::function<void()> done) {
    Clip* cell = at(num);
    // Leaving here drops done uncalled, so a caller must not wait on it after passing a bad
    // number.
    if (!cell || to < 1 || to > count_) return;
    const Home home = homes_[static_cast<std::size_t>(to - 1)];
    owner_.runtime().tweens().to(cell->shared_from_this(), seconds, {{Prop::x, home.x}, {Prop::y, home.y}},
                                 {Ease::quadOut, std::move(done)});
}

}  // namespace tessera
