#pragma once

#include "platform/draw_list.h"
#include "platform/render/draw_list_renderer.h"

#include <string>

namespace tessera {

// Renders the list with SDL's software renderer (no display needed) at the
// given size and writes it as a PNG. The file appears whole or not at all: it is
// written beside the target under a temporary name and then renamed. On failure
// returns false and says why in `error`.
bool saveScreenshot(const DrawList& list, int width, int height, const std::string& pngPath, std::string& error,
                    const RenderOptions& options = {});

}  // namespace tessera
