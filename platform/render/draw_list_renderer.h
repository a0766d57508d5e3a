#pragma once

#include "platform/color.h"
#include "platform/draw_list.h"
#include "platform/render/font_files.h"

#include <memory>

struct SDL_Renderer;

namespace tessera {

struct RenderOptions {
    double stageWidth = 800;
    double stageHeight = 480;
    Color background{0, 0, 0, 255};
    FontFiles fonts;
};

// Draws draw lists onto one SDL renderer, the stage stretched over the whole
// output. Captions wrap at their box's width, sit in it as aligned and are
// centred in it vertically; a picture fills its box, or its shape is filled
// when the file will not load. Keeps the caption and picture textures it made, so it must be
// destroyed before the SDL renderer it draws on.
class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer, RenderOptions options = {});
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears to the background and draws the list in order; does not present.
    void draw(const DrawList& list, int outputWidth, int outputHeight);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tessera
