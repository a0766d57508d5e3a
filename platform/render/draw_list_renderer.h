#pragma once

#include "platform/color.h"
#include "platform/draw_list.h"
#include "platform/render/font_files.h"
#include "platform/screen_layout.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace tessera {

struct RenderOptions {
    // The span of list units that fills the output: the whole screen.
    double width = 800;
    double height = 480;
    Color background{0, 0, 0, 255};
    FontFiles fonts;
};

// The options with the whole screen as the span that fills the output.
inline RenderOptions fittingScreen(const ScreenLayout& screen, RenderOptions options = {}) {
    options.width = screen.width;
    options.height = screen.height();
    return options;
}

// Draws draw lists onto one SDL renderer, the options' span stretched over the
// whole output. Captions wrap at their box's width, sit in it as aligned and are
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
    // Starts drawing, on a worker thread, the SVG pictures of a list that is
    // likely to be drawn soon at this output size, so that its first frame does
    // not wait for them; they are kept while asked for.
    void prepare(const DrawList& list, int outputWidth, int outputHeight);

    // How many times an SVG picture has been drawn into pixels so far.
    std::uint64_t svgRasterisations() const;
    // How many pictures are still being drawn ahead.
    std::size_t svgsComing() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tessera
