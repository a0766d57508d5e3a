#pragma once

#include "platform/render/sdl_handles.h"

#include <filesystem>

namespace tessera {

// The SVG drawn to fit width x height pixels, its aspect kept (so one side may
// come out shorter); null when it cannot be read.
SurfaceHandle rasteriseSvg(const std::filesystem::path& file, int width, int height);

}  // namespace tessera
