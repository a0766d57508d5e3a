#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tessera {

// How opaque an SVG picture is, pixel by pixel, drawn to fit width x height
// pixels with its aspect kept (so one side may come out shorter).
struct AlphaPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // row by row
};

// Nothing when the picture cannot be drawn. Each frontend draws with what it has.
std::optional<AlphaPixels> rasteriseSvgAlpha(const std::filesystem::path& file, int width, int height);

}  // namespace tessera
