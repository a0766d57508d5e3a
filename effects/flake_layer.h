#pragma once

#include <cstdint>
#include <vector>

namespace tessera {

// The flakes of one depth, as plain numbers: the frame update walks these
// arrays and touches nothing else.
struct FlakeLayer {
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> speed;           // the flake's own sideways drift per frame
    std::vector<std::uint32_t> bitmap;  // which pre-rendered flake it shows

    std::size_t size() const { return x.size(); }
};

// Where a flake that leaves the area comes back in: just outside the top or left edge.
inline constexpr float kReentry = -16;

struct LayerMove {
    float driftX = 0;  // common to the layer: size × wind
    float fallY = 0;   // size × gravity
    int steps = 1;     // 2 for the layers moved every second frame
    float width = 0;
    float height = 0;
    float scaleX = 1;  // new width / old width on a resize frame
    float scaleY = 1;
};

// Moves every flake, brings back those that left the area, then applies a resize.
void moveLayer(FlakeLayer& layer, const LayerMove& move);

}  // namespace tessera
