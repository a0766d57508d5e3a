/*
 * Runs a puzzle in which tapped neighbouring tiles trade pictures until each shows its own frame.
 * A tap goes through board_, which decides between selecting and swapping; a swap runs slide, then
 * swapped, then check. board_ holds the arrangement, while homes_ holds the fixed places the tiles
 * return to.
 */
#include "rooms/closeup/tile_swap.h"

#include "platform/runtime.h"

namespace tessera {

// goal_ is built from board_'s tile count, so board_ must stay declared before it.
TileSwap::TileSwap(const ClipInit& init, PlayContext& play, const Data& data)
    : KindClip(init, play, data),
      board_(params().layout ? *params().layout : TileBoardLayout{}),
      goal_(BoardGoal::eachOnOwnFrame(board_.tileCount())) {
    onFrame(1, [this] {
        stop();
        if (isSet(*myVar(), row().done)) return gotoAndStop(2);
        if (!resumeLookCloser(nullptr)) armTarget("w1", &TileSwap::Click_Fun);
    });
    onFrame(2, [this] {
        stop();
        if (!resumeFromRecord()) setUpTiles();
    });
    // Called from this constructor, the solve start resolves to this class's default of 3; a base
    // constructor would get 2, which is the tiles' view.
    addSolveAnimation();
}

void TileSwap::Click_Fun() {
    disarmTarget("w1", &TileSwap::Click_Fun);
    lookCloser(nullptr);
}

void TileSwap::setUpTiles() {
    board_.reset();
    homes_.clear();
    for (int num = 1; num <= tiles(); ++num) {
        Clip* each = tile(num);
        // A missing tile still gets an entry, because home(num) reads index num - 1.
        homes_.push_back(each ? Point{each->x(), each->y()} : Point{});
        if (!each) continue;
        each->gotoAndStop(board_.frameOf(num));
        each->setGlow(std::nullopt);
    }
    armNumbered(tiles(), &TileSwap::tileTapped, "m");
}

void TileSwap::tileTapped(const TouchEvent& tap) {
    const int num = numberOf(tap.currentTarget, tiles(), "m");
    if (num == 0) return;
    const TileBoard::TapResult result = board_.tapToSwap(num);
    if (result.tap == TileBoard::Tap::selected || result.tap == TileBoard::Tap::move)
        tap.currentTarget->setGlow(params().glow);
    if (result.tap == TileBoard::Tap::move) slide(result.from, result.to);
}

void TileSwap::slide(int from, int to) {
    // Leaving before the lock matters: without two tweens arrived_ would not reach 2, and swapped
    // is what unlocks input.
    if (!tile(from) || !tile(to)) return;
    lockInput();
    arrived_ = 0;
    for (const auto& [moving, target] : {std::pair{from, to}, std::pair{to, from}}) {
        runtime().tweens().to(tile(moving)->shared_from_this(), swapSeconds,
                              {{Prop::x, home(target).x}, {Prop::y, home(target).y}}, {Ease::quadOut, [this, from, to] {
                                                                                           if (++arrived_ == 2)
                                                                                               swapped(from, to);
                                                                                       }});
    }
}

void TileSwap::swapped(int a, int b) {
    // The board changes first so that frameOf gives the new pictures below. If tiles 1 and 2
    // swapped, each returns to its own place showing what the other showed.
    board_.exchange(a, b);
    for (const int num : {a, b}) {
        Clip& each = *tile(num);
        each.setX(home(num).x);
        each.setY(home(num).y);
        each.setGlow(std::nullopt);
        each.gotoAndStop(board_.frameOf(num));
    }
    // Unlocking comes before check, since a solved board starts the animation that locks input
    // again.
    unlockInput();
    check();
}

void TileSwap::check() {
    MyVar& record = *myVar();
    // A correct arrangement with a clue flag still unset is not remembered; it is tested again
    // only after another swap.
    if (!goal_.metBy(board_) || !params().needs.allSet(record)) return;
    raise(record, row().done);
    takeAway(params().takesAway);
    disarmNumbered(tiles(), &TileSwap::tileTapped, "m");
    gotoAndPlay(solveStartFrame());
}

}  // namespace tessera
