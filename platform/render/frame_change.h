#pragma once

#include "platform/draw_list.h"

#include <cstdint>
#include <vector>

namespace tessera {

// Whether a frame would look different from the one on screen: the draw list
// compared item by item with the last one shown, a code-made bitmap also by
// the version its pixels had then. A window draws only when it would.
class FrameChange {
public:
    // True when `list` differs from the one shown (or nothing is shown yet);
    // then it becomes the one shown, and `list` gets the old one back, so that
    // filling it again next frame reuses its room.
    bool update(DrawList& list);
    // The screen lost what was on it (exposed, resized): the next list counts as changed.
    void forget() { known_ = false; }
    const DrawList& shown() const { return shown_; }

private:
    static std::vector<std::uint64_t> bitmapVersions(const DrawList& list);

    DrawList shown_;
    std::vector<std::uint64_t> versions_;  // of the shown list's bitmaps, in order
    bool known_ = false;
};

}  // namespace tessera
