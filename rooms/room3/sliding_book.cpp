/*
 * Runs a close-up in two stages: tapping `w1` with the right item selected records the hit and
 * moves on to the puzzle frame, where taps slide pieces until the goal is met. The board holds the
 * arrangement and the cells draw it, so after a move the cells are redrawn from the board. A move
 * passes from cellTapped to slide to slid under the input lock, and slid raises the done flag and
 * starts the solve animation.
 */
#include "rooms/room3/sliding_book.h"

#include "mechanics/inventory_bar.h"
#include "rooms/closeup/closeup_entry.h"

namespace tessera {
namespace {

constexpr double slideSeconds = 0.4;
constexpr int puzzleFrame = 2;
const GlowFilter selectedGlow{.color = {0xff, 0xff, 0x00, 0xff}, .alpha = 1, .blurX = 4, .blurY = 4, .strength = 3};

int cellCount(const SlidingBookParams& params) { return static_cast<int>(params.board.startFrames.size()); }

}  // namespace

ArtNeeds SlidingBook::art(const CloseupRow&, const Params& params) {
    ArtNeeds needs{.placed = {{"w1", 1}}};
    for (int num = 1; num <= cellCount(params); ++num) needs.placed.push_back({"m" + std::to_string(num), puzzleFrame});
    return needs;
}

void SlidingBook::check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems) {
    checkItem(row, params.item, problems);
}

SlidingBook::SlidingBook(const ClipInit& init, PlayContext& play, const Data& data)
    : KindClip(init, play, data), board_(params().board), cells_(*this, "m", cellCount(params()), selectedGlow) {
    onFrame(1, [this] {
        stop();
        if (!resumeFromRecord()) armTarget("w1", &SlidingBook::w1_fun1);
    });
    onFrame(puzzleFrame, [this] {
        stop();
        if (!isSet(*myVar(), row().done)) return setUpBoard();
        gotoAndStop(solvedFrame());
    });
    addSolveAnimation();
}

void SlidingBook::w1_fun1() {
    if (!itemSelected(params().item)) return;
    disarmTarget("w1", &SlidingBook::w1_fun1);
    // This flag lets a later showing skip frame 1: room 3's row resumes at frame 2 once
    // book_hitted is set.
    raise(play().record(), params().used);
    play().bar().coomonremo();
    gotoAndStop(puzzleFrame);
}

// The puzzle starts afresh on every showing: the arrangement belongs to the clip.
void SlidingBook::setUpBoard() {
    board_.reset();
    cells_.setUp(board_.frames());
    armNumbered(cells_.count(), &SlidingBook::cellTapped, "m");
}

void SlidingBook::cellTapped(const TouchEvent& tap) {
    const int num = numberOf(tap.currentTarget, cells_.count(), "m");
    if (num == 0) return;
    const TileBoard::TapResult result = board_.tapToSlide(num);
    if (result.tap == TileBoard::Tap::move) return slide(result.from, result.to);
    cells_.light(board_.selected());
}

// The two cells slide to each other's places; the exchange waits for both.
void SlidingBook::slide(int from, int to) {
    // A missing cell ends the move before the lock is taken, because the unlock comes only from a
    // finished slide.
    if (!cells_.at(from) || !cells_.at(to)) return;
    lockInput();
    // Set before either slide starts: the first finish brings it to 1, the second to 0, so slid
    // runs once, after both.
    sliding_ = 2;
    const auto finish = [this, from, to] {
        if (--sliding_ == 0) slid(from, to);
    };
    cells_.slide(from, to, slideSeconds, finish);
    cells_.slide(to, from, slideSeconds, finish);
}

void SlidingBook::slid(int from, int to) {
    // The exchange must come first, since both show calls below read their frames from the board.
    board_.exchange(from, to);
    cells_.show(from, board_.frameOf(from));
    cells_.show(to, board_.frameOf(to));
    cells_.light(board_.selected());
    unlockInput();
    if (!params().goal.metBy(board_)) return;
    raise(play().record(), row().done);
    disarmNumbered(cells_.count(), &SlidingBook::cellTapped, "m");
    gotoAndPlay(solveStartFrame());
}

}  // namespace tessera
