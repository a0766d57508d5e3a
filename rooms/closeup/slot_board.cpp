/*
 * Fills a board from a counted item and finishes it when the last slot is taken. The frame scripts
 * go through showBoard, which draws the progress from the record and arms the given target unless
 * the board is full; a tap handled by w1_fun1 asks the inventory bar for the new count and redraws
 * through showPlaced.
 */
#include "rooms/closeup/slot_board.h"

#include "mechanics/inventory_bar.h"

namespace tessera {

void SlotBoard::check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems) {
    if (!isCounted(params.item)) problems.push_back(std::string(row.symbol) + ": a slot board needs a counted item");
}

SlotBoard::SlotBoard(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
    onFrame(1, [this] {
        stop();
        showBoard(params().lookFirst ? &SlotBoard::Click_Fun : &SlotBoard::w1_fun1);
    });
    if (params().lookFirst) {
        onFrame(2, [this] {
            stop();
            showBoard(&SlotBoard::w1_fun1);
        });
    }
    if (hasSolveAnimation()) {
        addSolveAnimation();
    } else {
        addSolvedFrame();
    }
}

void SlotBoard::showPlaced(int placed) {
    // With four slots, two placed pieces show frame 3; a full board is left out because the
    // callers choose its frame.
    if (params().ownFrames && placed < slots()) gotoAndStop(placed + 1);
    showBoardProgress(placed);
}

// The progress shows before the look too; a full board rests solved.
void SlotBoard::showBoard(void (SlotBoard::*target)()) {
    const int placed = FlagList(params().slots).highestSet(*myVar());
    showPlaced(placed);
    if (placed >= slots()) {
        gotoAndStop(solvedFrame());
    } else {
        armTarget("w1", target);
    }
}

void SlotBoard::Click_Fun() {
    disarmTarget("w1", &SlotBoard::Click_Fun);
    // Frame 2 runs showBoard again, this time with w1_fun1 as the target.
    gotoAndStop(2);
}

void SlotBoard::w1_fun1() {
    PlayContext& game = play();
    const int placed = game.bar().countedUse(params().item, params().slots);
    if (placed == 0) return;
    showPlaced(placed);
    // The target stays armed here for the next piece.
    if (placed < slots()) return;
    disarmTarget("w1", &SlotBoard::w1_fun1);
    raise(game.record(), row().done);
    if (hasSolveAnimation()) {
        gotoAndPlay(solveStartFrame());
    } else {
        gotoAndStop(solvedFrame());
    }
}

}  // namespace tessera
