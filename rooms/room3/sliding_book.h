#pragma once

#include "rooms/closeup/puzzle_cells.h"
#include "rooms/closeup/template_clip.h"
#include "rooms/puzzles/tile_board.h"

#include <string_view>

namespace tessera {

struct SlidingBookParams {
    int item = 0;             // `w1` on frame 1 takes it and opens the puzzle on frame 2
    Flag used = nullptr;      // set with that hit
    TileBoardLayout board{};  // the cells `m1`..
    BoardGoal goal{};
};

// A book that opens into a sliding puzzle: a piece selected, then an empty
// neighbouring cell, slides there; the goal met plays the solve animation.
class SlidingBook : public KindClip<SlidingBookParams> {
public:
    using Params = SlidingBookParams;
    static constexpr std::string_view kindName = "sliding book";
    static ArtNeeds art(const CloseupRow& row, const Params& params);
    static void check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems);

    SlidingBook(const ClipInit& init, PlayContext& play, const Data& data);

protected:
    int defaultSolveStart() const override { return 3; }

private:
    void w1_fun1();
    void setUpBoard();
    void cellTapped(const TouchEvent& tap);
    void slide(int from, int to);
    void slid(int from, int to);

    TileBoard board_;
    PuzzleCells cells_;
    int sliding_ = 0;  // slides still running
};

}  // namespace tessera
