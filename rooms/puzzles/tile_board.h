#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tessera {

struct TileBoardLayout {
    std::vector<std::vector<int>> neighbours;  // tile k (from 1) at index k-1
    std::vector<int> startFrames;              // one per tile
    std::optional<int> emptyFrame{};           // the frame of a tile holding no piece
};

// Tiles showing pictures, a selection and the exchanges between neighbours.
// Taps return what they start; a move is made with `exchange` once its slide
// has been shown. Copies share the layout.
class TileBoard {
public:
    enum class Tap { ignored, selected, deselected, move };
    struct TapResult {
        Tap tap = Tap::ignored;
        int from = 0;
        int to = 0;
    };

    explicit TileBoard(TileBoardLayout layout);

    int tileCount() const { return static_cast<int>(frames_.size()); }
    int frameOf(int tile) const;
    std::span<const int> frames() const { return frames_; }
    std::optional<int> selected() const { return selected_; }
    bool isEmpty(int tile) const;
    bool neighbours(int a, int b) const;

    // A piece slides into an empty neighbour: a piece tapped with nothing
    // selected is selected; an empty neighbour of the selection takes it; a
    // far empty tile keeps the selection; any piece tapped drops it.
    TapResult tapToSlide(int tile);
    // Neighbours swap their pictures: the first tap selects, a neighbour of the
    // selection swaps with it, any other tap leaves the selection.
    TapResult tapToSwap(int tile);
    // The two tiles trade frames and the selection ends.
    void exchange(int a, int b);
    // Start frames, nothing selected.
    void reset();

private:
    bool isTile(int tile) const { return tile >= 1 && tile <= tileCount(); }

    std::shared_ptr<const TileBoardLayout> layout_;
    std::vector<int> frames_;
    std::optional<int> selected_;
};

// A tile standing on a frame.
struct TileFrame {
    int tile = 0;
    int frame = 0;
};

// Met when every condition holds; a condition holds when any one of its groups
// has all its tiles on their frames.
struct BoardGoal {
    using Group = std::vector<TileFrame>;
    using Condition = std::vector<Group>;
    std::vector<Condition> conditions;

    bool metBy(std::span<const int> frames) const;
    bool metBy(const TileBoard& board) const { return metBy(board.frames()); }
    // Tile k on frame k for every tile.
    static BoardGoal eachOnOwnFrame(int tiles);
};

}  // namespace tessera
