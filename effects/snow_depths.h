#pragma once

namespace tessera {

// Snow falls in layers of depth, 0 nearest (large, fast, blurred) to 31 farthest
// (small, slow, sharp).
inline constexpr int kSnowDepths = 32;
// The nearer layers move every frame; the rest every second frame by a double step.
inline constexpr int kEveryFrameDepths = 8;
// Flake samples are drawn at their own size on the nearest layer, where a flake is this big.
inline constexpr double kNearestFlakeSize = 6;

// The size of a layer's flakes, and the unit its wind and gravity are counted in.
constexpr double flakeSize(int depth) { return 330.0 / (55 + 20 * depth); }

constexpr double flakeBlur(int depth, double blurCoeff) {
    return depth <= 6 ? blurCoeff * (14 - 2 * depth) : 2 * blurCoeff;
}

}  // namespace tessera
