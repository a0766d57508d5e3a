#pragma once

#include "platform/pictures/svg_window.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tessera {

// How opaque part of an SVG picture is, pixel by pixel.
struct AlphaPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // row by row
};

// The window of the picture drawn stretched to width x height pixels, window.width
// x window.height pixels in all; nothing when it cannot be drawn. Each frontend
// draws with what it has.
std::optional<AlphaPixels> rasteriseSvgAlpha(const std::filesystem::path& file, int width, int height,
                                             const PixelWindow& window);

}  // namespace tessera
