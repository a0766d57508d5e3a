#pragma once

#include "rooms/closeup/template_clip.h"

#include <array>
#include <string>

namespace tessera {

// A level display's segments: segment k starts on its label "sk" and rests on
// its last frame.
struct LevelSegment {
    int first;
    int last;
};
inline constexpr std::array<LevelSegment, 5> levelSegments = {{{12, 34}, {35, 54}, {55, 75}, {76, 98}, {99, 120}}};

struct LevelDisplayParams {};

// The display under a dial of the level lock, resting on frame 1. The first
// frame of every segment takes the input lock; the dial that started it lets
// go once the display has had its time.
class LevelDisplay : public KindClip<LevelDisplayParams> {
public:
    using Params = LevelDisplayParams;
    static constexpr std::string_view kindName = "level display";
    static ArtNeeds art(const CloseupRow&, const Params&) { return {.frameCount = levelSegments.back().last}; }

    LevelDisplay(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] { stop(); });
        for (std::size_t k = 1; k <= levelSegments.size(); ++k) {
            onFrame(frameOf(FrameRef("s" + std::to_string(k)), 0), [this] { lockInput(); });
        }
    }
};

}  // namespace tessera
