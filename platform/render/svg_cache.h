#pragma once

#include "platform/render/background_worker.h"
#include "platform/render/sdl_handles.h"

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <tuple>

namespace tessera {

// SVG pictures as textures, drawn once for each pixel size they are shown at
// and kept while frames keep drawing them or asking for them ahead. A file that
// will not draw is reported once and stays missing, so the caller draws its
// stand-in.
class SvgCache {
public:
    explicit SvgCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null when the picture cannot be drawn. One still being drawn ahead is waited for.
    SDL_Texture* find(const std::string& path, int width, int height);
    // Draws the picture into pixels on the worker thread, unless it is kept or on
    // its way, so that a later find does not wait for it.
    void prepare(const std::string& path, int width, int height);
    // Call once a frame, after drawing: takes the pictures drawn ahead.
    void endFrame();

    // How many times a picture has been drawn into pixels so far, ahead or not.
    std::uint64_t rasterisations() const { return rasterisations_; }
    // How many pictures are still being drawn ahead.
    std::size_t coming() const { return coming_.size(); }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        TextureHandle texture;
        std::uint64_t lastFrame = 0;
    };
    static constexpr std::uint64_t keepFrames = 900;  // half a minute unseen

    Entry& keep(const Key& key, SurfaceHandle pixels);

    SDL_Renderer* renderer_;
    std::map<Key, Entry, std::less<>> textures_;
    std::map<Key, std::future<SurfaceHandle>, std::less<>> coming_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
    BackgroundWorker worker_;  // last: stops before what its jobs fill goes
};

// The pixel size to draw a picture of this box at under this transform. The
// scale is taken in steps of an eighth of an octave above the output's own
// scale, so that a picture at rest is exact and one that grows or shrinks is
// drawn again only a few times.
struct PixelSize {
    int width = 0;
    int height = 0;
};
PixelSize svgPixelSize(double boxWidth, double boxHeight, double scaleX, double scaleY, double outputScaleX,
                       double outputScaleY);

}  // namespace tessera
