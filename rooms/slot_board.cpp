#include "rooms/closeup_kinds.h"
#include "mechanics/inventory_bar.h"

namespace tessera {
namespace {

// A counted item placed one piece per tap on `w1`, one slot flag per piece.
// `bb` shows k placed pieces on its frame k+1; the slot markers `c1`.. hide as
// their slots fill. The last slot completes the board: the solved frame at
// once, or the solve animation when the row gives one.
class SlotBoard : public TemplateClip {
public:
    SlotBoard(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) : TemplateClip(init, play, std::move(spec)) {
        onFrame(1, [this] {
            stop();
            showBoard();
        });
        if (hasSolveAnimation()) {
            addSolveAnimation();
        } else {
            addSolvedFrame();
        }
    }

private:
    int slots() const { return spec().numbered.size(); }

    void showBoard() {
        const int placed = spec().numbered.highestSet(*myVar());
        showBoardProgress(placed);
        if (placed >= slots()) {
            gotoAndStop(solvedFrame());
        } else {
            armTarget("w1", &SlotBoard::w1_fun1);
        }
    }

    void w1_fun1() {
        PlayContext& game = play();
        const int placed = game.bar().countedUse(row().item, *spec().numbered.series());
        if (placed == 0) return;
        showBoardProgress(placed);
        if (placed < slots()) return;
        disarmTarget("w1", &SlotBoard::w1_fun1);
        raise(game.record(), spec().done);
        if (hasSolveAnimation()) {
            gotoAndPlay(solveStartFrame());
        } else {
            gotoAndStop(solvedFrame());
        }
    }
};

}  // namespace

ClipPtr makeSlotBoard(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) {
    return std::make_shared<SlotBoard>(init, play, std::move(spec));
}

}  // namespace tessera
