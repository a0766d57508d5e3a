#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tessera {

// The four sides of a grid cell, in the order of the arrow buttons `r1`..`r4`.
enum class Side { left, up, right, down };
inline constexpr std::array<Side, 4> allSides = {Side::left, Side::up, Side::right, Side::down};

// A cell's neighbour on each side; the cell's own number means none.
using CellSides = std::array<int, 4>;

struct PathGridLayout {
    std::vector<CellSides> neighbours;  // cell k (from 1) at index k-1
    int start = 1;                      // the marker's cell
    int goal = 1;                       // the marker's cell once solved
};

// Cells of a path grid and the marker moving through them. A selected cell
// moves into an empty neighbour, copying its picture there and leaving a
// left-behind cell where it stood; the grid is solved once the marker stands
// on the goal. Copies share the layout.
class PathGrid {
public:
    static constexpr int markerFrame = 1;
    static constexpr int emptyFrame = 2;
    static constexpr int leftBehindFrame = 9;

    struct Move {
        int from = 0;
        int to = 0;
        int frame = 0;  // the picture that travels
    };

    explicit PathGrid(PathGridLayout layout);

    int cellCount() const { return static_cast<int>(frames_.size()); }
    int frameOf(int cell) const;
    std::span<const int> frames() const { return frames_; }
    std::optional<int> selected() const { return selected_; }

    // Out-of-range cells select nothing.
    void select(int cell);
    // The move an arrow starts, if any, without making it: a selected cell and
    // an empty cell on that side. Without a neighbour the cell itself is that
    // side's cell, so an empty cell selected there moves onto itself.
    std::optional<Move> moveToward(Side side) const;
    // Makes the move: the picture goes to the neighbour, which becomes the
    // selected cell, and the cell it left shows the left-behind frame.
    void apply(const Move& move);
    bool solved() const;
    // Start frames, nothing selected.
    void reset();

private:
    bool isCell(int cell) const { return cell >= 1 && cell <= cellCount(); }

    std::shared_ptr<const PathGridLayout> layout_;
    std::vector<int> frames_;
    std::optional<int> selected_;
};

}  // namespace tessera
