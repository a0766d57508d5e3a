#pragma once

#include "platform/pictures/svg_alpha.h"
#include "platform/render/sdl_handles.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tessera {

// The SVG drawn to fit width x height pixels, its aspect kept (so one side may
// come out shorter); null when it cannot be read.
SurfaceHandle rasteriseSvg(const std::filesystem::path& file, int width, int height);

// How opaque SVG text drawn at width x height pixels is; nothing when it cannot be drawn.
std::optional<AlphaPixels> svgTextAlpha(std::string_view svg, int width, int height);

}  // namespace tessera
