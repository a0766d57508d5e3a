#pragma once

#include <cstdint>

namespace tessera {

// Turns wall-clock milliseconds into game time for a real-time frontend. A gap
// longer than the stall limit (a dragged window, a debugger stop, a suspended
// laptop) is cut out, so the game does not fast-forward through it afterwards.
class RealTimeBase {
public:
    explicit RealTimeBase(std::int64_t startWallMs, std::int64_t stallLimitMs = 250)
        : base_(startWallMs), last_(startWallMs), stallLimit_(stallLimitMs) {}

    std::int64_t gameTimeAt(std::int64_t wallMs) {
        const std::int64_t gap = wallMs - last_;
        if (gap > stallLimit_ || gap < 0) base_ += gap;
        last_ = wallMs;
        return wallMs - base_;
    }

private:
    std::int64_t base_;
    std::int64_t last_;
    std::int64_t stallLimit_;
};

}  // namespace tessera
