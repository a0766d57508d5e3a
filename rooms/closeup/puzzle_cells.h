#pragma once

#include "platform/clip.h"
#include "platform/filters.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// The numbered children `prefix1`.. that show a puzzle's cells: where each
// stands at home, the frame it shows, the glow on the selected one and the
// slides between homes. They are looked up by name at every use, since the
// owner's frames make and drop them.
class PuzzleCells {
public:
    PuzzleCells(Clip& owner, std::string prefix, int count, GlowFilter glow);

    int count() const { return count_; }
    Clip* at(int num) const;
    // Records each cell's home and shows frames[k] on cell k+1, nothing lit.
    void setUp(std::span<const int> frames);
    // The cell back at home, on `frame`.
    void show(int num, int frame);
    // The glow on `selected` only; none for nullopt.
    void light(std::optional<int> selected);
    // Slides cell `num` to the home of cell `to`; `done` when it is there.
    void slide(int num, int to, double seconds, std::function<void()> done);

private:
    struct Home {
        double x = 0;
        double y = 0;
    };

    Clip& owner_;
    std::string prefix_;
    int count_;
    GlowFilter glow_;
    std::vector<Home> homes_;
};

}  // namespace tessera
