/*
 * Moves one depth's flakes in a single pass over flat arrays, wrapping each at the edges.
 */
#include "effects/flake_layer.h"

namespace tessera {

void moveLayer(FlakeLayer& layer, const LayerMove& move) {
    const float steps = static_cast<float>(move.steps);
    const float dy = steps * move.fallY;
    float* const xs = layer.x.data();
    float* const ys = layer.y.data();
    const float* const speeds = layer.speed.data();
    const std::size_t count = layer.size();
    for (std::size_t i = 0; i < count; ++i) {
        float x = xs[i] + steps * (speeds[i] + move.driftX);
        float y = ys[i] + dy;
        y = y > move.height ? kReentry : y;
        x = x > move.width ? kReentry : (x < kReentry ? move.width : x);
        // Scaling comes last because the edge tests above use the size from before the resize; a
        // re-entry position is scaled with the rest.
        xs[i] = x * move.scaleX;
        ys[i] = y * move.scaleY;
    }
}

}  // namespace tessera
