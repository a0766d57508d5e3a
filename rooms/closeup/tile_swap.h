#pragma once

#include "platform/filters.h"
#include "rooms/closeup/template_clip.h"
#include "rooms/puzzles/tile_board.h"

#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct TileSwapParams {
    const TileBoardLayout* layout = nullptr;  // tiles `m1`..`mN`: start frames and neighbours
    FlagList needs{};                         // clue flags the arrangement needs
    std::optional<GlowFilter> glow{};         // on a selected tile
    std::optional<Removal> takesAway{};       // the fixed item the solution takes away
};

// A look-closer `w1` opens the tiles on frame 2. A tile tapped with none
// selected is selected and glows; a neighbour of the selection then glows too
// and both slide towards each other's places under the input lock. When both
// have arrived they are put back home and trade pictures: the tiles never
// move, their frames do. After every swap the check: each tile on its own
// frame and the clue flags set. The arrangement is the clip's own and starts
// afresh on every showing.
class TileSwap : public KindClip<TileSwapParams> {
public:
    using Params = TileSwapParams;
    static constexpr std::string_view kindName = "tile swap";
    static constexpr double swapSeconds = 0.4;
    static ArtNeeds art(const CloseupRow&, const Params& params) {
        ArtNeeds needs{.placed = {{"w1", 1}}};
        const int tiles = params.layout ? static_cast<int>(params.layout->startFrames.size()) : 0;
        for (int k = 1; k <= tiles; ++k) needs.placed.push_back({"m" + std::to_string(k), 2});
        return needs;
    }
    static void check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems) {
        if (!params.layout) problems.push_back(std::string(row.symbol) + ": a tile swap needs its tiles");
    }

    TileSwap(const ClipInit& init, PlayContext& play, const Data& data);

private:
    // Frame 2 is the tiles' view.
    int defaultSolveStart() const override { return 3; }
    int tiles() const { return board_.tileCount(); }
    Clip* tile(int num) const { return numbered(num, "m"); }
    Point home(int num) const { return homes_[static_cast<std::size_t>(num - 1)]; }
    void Click_Fun();
    void setUpTiles();
    void tileTapped(const TouchEvent& tap);
    void slide(int from, int to);
    void swapped(int a, int b);
    void check();

    TileBoard board_;
    BoardGoal goal_;
    std::vector<Point> homes_;
    int arrived_ = 0;
};

}  // namespace tessera
