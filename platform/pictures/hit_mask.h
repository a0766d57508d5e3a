#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace tessera {

// Where an SVG picture drawn into its box is opaque, grown by a margin so that
// small things stay easy to touch. The picture is drawn into cells tile by tile,
// only around the touches asked about, since most of it is never touched; a
// picture that cannot be drawn counts as its box.
class HitMask {
public:
    HitMask(std::filesystem::path file, Rect box, double margin);

    // p in the coordinates the box is given in.
    bool covers(Point p) const;
    // How many tiles have been drawn so far.
    std::size_t tilesDrawn() const;

private:
    using Tile = std::vector<std::uint8_t>;  // one byte a cell: opaque enough or not
    using TileAt = std::pair<int, int>;

    bool opaque(int column, int row) const;
    const Tile& tile(TileAt at) const;
    bool anyOpaqueWithin(int column, int row) const;

    std::filesystem::path file_;
    Rect box_;
    double margin_;
    Rect reach_;
    int columns_;
    int rows_;
    double unitX_;
    double unitY_;
    int pad_;  // cells of margin
    mutable std::mutex mutex_;
    mutable std::map<TileAt, Tile> tiles_;
    mutable bool undrawable_ = false;
};

}  // namespace tessera
