/*
 * Runs the television close-up as a sequence of frames: frame 1 takes the first part, frame 2 the
 * button, frame 3 the second part, and frame 4 holds the grid. Each step raises its flag in the
 * record and moves to the next frame, whose handler arms that frame's target or skips ahead if the
 * record shows the step done. On the grid, `PathGrid` holds the state and `PuzzleCells` draws it,
 * so a move is animated first, then applied, then drawn from the new state.
 */
#include "rooms/room2/television.h"

#include "mechanics/inventory_bar.h"
#include "platform/runtime.h"
#include "rooms/closeup/closeup_entry.h"

namespace tessera {
namespace {

constexpr int buttonStepMs = 1000;
constexpr double cellMoveSeconds = 0.4;
constexpr int arrows = 4;
// Must agree with the art and with the room's row, which resumes at 4 once the second part is used
// and starts the solve animation at 5.
constexpr int gridFrame = 4;
const GlowFilter selectedGlow{.color = {0x00, 0x00, 0x99, 0xff}, .alpha = 1, .blurX = 7, .blurY = 7};

int cellCount(const TelevisionParams& params) { return static_cast<int>(params.grid.neighbours.size()); }

}  // namespace

// Lists each child the handlers reach by name, with the frame it must stand on. Cells are numbered
// from 1, so a grid of 20 neighbour rows needs `m1` to `m20`.
ArtNeeds Television::art(const CloseupRow&, const Params& params) {
    ArtNeeds needs{.placed = {{"w1", 1}, {"w2", 2}, {"mm", 2}, {"w3", 3}}};
    for (int num = 1; num <= cellCount(params); ++num) needs.placed.push_back({"m" + std::to_string(num), gridFrame});
    for (int num = 1; num <= arrows; ++num) needs.placed.push_back({"r" + std::to_string(num), gridFrame});
    return needs;
}

void Television::check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems) {
    checkItem(row, params.firstPart, problems);
    checkItem(row, params.secondPart, problems);
}

Television::Television(const ClipInit& init, PlayContext& play, const Data& data)
    : KindClip(init, play, data), grid_(params().grid), cells_(*this, "m", cellCount(params()), selectedGlow) {
    // The record may already be ahead of the first step, so the first target is armed only when
    // there is nothing to resume.
    onFrame(1, [this] {
        stop();
        if (!resumeFromRecord()) armTarget("w1", &Television::w1_fun1);
    });
    onFrame(2, [this] {
        stop();
        // The skips chain: with the button pressed and the second part used, frame 2 leads to 3,
        // and the handler there leads on to the grid.
        if (isSet(*myVar(), params().buttonPressed)) return gotoAndStop(3);
        armTarget("w2", &Television::w2_clk);
    });
    onFrame(3, [this] {
        stop();
        if (isSet(*myVar(), params().secondUsed)) return gotoAndStop(gridFrame);
        armTarget("w3", &Television::w3_fun1);
    });
    onFrame(gridFrame, [this] {
        stop();
        if (!isSet(*myVar(), row().done)) return setUpGrid();
        gotoAndStop(solvedFrame());
    });
    addSolveAnimation();
}

void Television::w1_fun1() { usePart("w1", &Television::w1_fun1, params().firstPart, params().firstUsed, 2); }

void Television::w3_fun1() { usePart("w3", &Television::w3_fun1, params().secondPart, params().secondUsed, gridFrame); }

// `method` must be the handler that `target` was armed with, since that pair is what gets
// disarmed. With another item selected, or none, nothing changes and the target stays armed.
void Television::usePart(std::string_view target, void (Television::*method)(), int part, Flag used, int next) {
    if (!itemSelected(part)) return;
    disarmTarget(target, method);
    raise(play().record(), used);
    play().bar().coomonremo();
    gotoAndStop(next);
}

void Television::w2_clk() {
    disarmTarget("w2", &Television::w2_clk);
    // Raised before the pause, so the record already holds the press while the flash is still
    // playing.
    raise(play().record(), params().buttonPressed);
    if (Clip* flash = child("mm")) flash->gotoAndPlay(2);
    lockInput();
    // The callback is the one place that releases this lock. It captures a bare `this`, so the
    // clip's weak pointer is handed over with it.
    runtime().clock().after(
        buttonStepMs,
        [this] {
            unlockInput();
            gotoAndStop(3);
        },
        weak_from_this());
}

// The grid starts afresh on every showing: the moves belong to the clip.
void Television::setUpGrid() {
    // Must come before `setUp`, which draws the cells from the grid's current frames.
    grid_.reset();
    cells_.setUp(grid_.frames());
    armNumbered(cells_.count(), &Television::cellTapped, "m");
    armNumbered(arrows, &Television::arrowTapped, "r");
}

void Television::cellTapped(const TouchEvent& tap) {
    const int num = numberOf(tap.currentTarget, cells_.count(), "m");
    if (num == 0) return;
    grid_.select(num);
    cells_.light(grid_.selected());
}

// Arrows count from 1 and `allSides` from 0, so `r1` is side 0 and `r4` is side 3. Input is locked
// only after both early returns, so a refused move cannot leave it locked. The move is copied into
// the callback because the local one is gone when the slide ends.
void Television::arrowTapped(const TouchEvent& tap) {
    const int num = numberOf(tap.currentTarget, arrows, "r");
    if (num == 0) return;
    tap.currentTarget->gotoAndPlay(2);
    const auto move = grid_.moveToward(allSides[static_cast<std::size_t>(num - 1)]);
    if (!move || !cells_.at(move->from)) return;
    lockInput();
    cells_.slide(move->from, move->to, cellMoveSeconds, [this, step = *move] { moved(step); });
}

// `apply` comes first because the frames and the selection drawn below are read back from the
// grid.
void Television::moved(const PathGrid::Move& move) {
    grid_.apply(move);
    cells_.show(move.from, grid_.frameOf(move.from));
    cells_.show(move.to, grid_.frameOf(move.to));
    cells_.light(grid_.selected());
    unlockInput();
    if (grid_.solved()) solved();
}

// Raising the done flag first makes a later visit to frame 4 go straight to the solved frame.
// Cells and arrows are disarmed so that taps cannot move the marker during the animation.
void Television::solved() {
    raise(play().record(), row().done);
    disarmNumbered(cells_.count(), &Television::cellTapped, "m");
    disarmNumbered(arrows, &Television::arrowTapped, "r");
    cells_.light(std::nullopt);
    gotoAndPlay(solveStartFrame());
}

}  // namespace tessera
