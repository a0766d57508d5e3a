#pragma once

#include "platform/geometry.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

namespace tessera {

// Where an SVG picture drawn into its box is opaque, grown by a margin so that
// small things stay easy to touch. Drawn on the first question, since most
// pictures are never touched; a picture that cannot be drawn counts as its box.
class HitMask {
public:
    HitMask(std::filesystem::path file, Rect box, double margin);

    // p in the coordinates the box is given in.
    bool covers(Point p) const;
    bool made() const { return made_.load(); }

private:
    struct Cells {
        int width = 0;  // with the margin on every side
        int height = 0;
        int pad = 0;  // cells of margin on each side
        double unitX = 1;
        double unitY = 1;
        std::vector<std::uint8_t> on;
    };
    void make() const;

    std::filesystem::path file_;
    Rect box_;
    double margin_;
    mutable std::once_flag once_;
    mutable Cells cells_;
    mutable std::atomic<bool> made_{false};
};

}  // namespace tessera
