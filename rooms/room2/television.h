#pragma once

#include "rooms/closeup/puzzle_cells.h"
#include "rooms/closeup/template_clip.h"
#include "rooms/puzzles/path_grid.h"

#include <string_view>

namespace tessera {

struct TelevisionParams {
    int firstPart = 0;  // the item `w1` takes on frame 1
    Flag firstUsed = nullptr;
    Flag buttonPressed = nullptr;  // set by `w2` on frame 2
    int secondPart = 0;            // the item `w3` takes on frame 3
    Flag secondUsed = nullptr;
    PathGridLayout grid{};  // the cells `m1`.. and the arrows `r1`..`r4` on frame 4
};

// A television woken in three steps, then a path grid: a remote part, the
// remote's button (its screen flash `mm` and a pause under the input lock),
// a second part, then the marker led through the grid. The solution plays the
// solve animation, whose last frame shows the clue.
class Television : public KindClip<TelevisionParams> {
public:
    using Params = TelevisionParams;
    static constexpr std::string_view kindName = "television";
    static ArtNeeds art(const CloseupRow& row, const Params& params);
    static void check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems);

    Television(const ClipInit& init, PlayContext& play, const Data& data);

private:
    void w1_fun1();
    void w2_clk();
    void w3_fun1();
    void usePart(std::string_view target, void (Television::*method)(), int part, Flag used, int next);
    void setUpGrid();
    void cellTapped(const TouchEvent& tap);
    void arrowTapped(const TouchEvent& tap);
    void moved(const PathGrid::Move& move);
    void solved();

    PathGrid grid_;
    PuzzleCells cells_;
};

}  // namespace tessera
