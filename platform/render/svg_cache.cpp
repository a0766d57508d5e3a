/*
 * Chooses pixel sizes for SVG pictures and keeps one texture for each path and size. Pixels come
 * either from find, which rasterises on the spot, or from prepare, which hands the work to the
 * worker and leaves a future in coming_. find or endFrame collects that future, and keep turns the
 * pixels into a texture, so textures are made on the calling thread, not on the worker.
 */
#include "platform/render/svg_cache.h"

#include "platform/pictures/svg_raster.h"
#include "platform/render/picture_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tessera {
namespace {

constexpr double stepsPerOctave = 8;
constexpr int largestSide = 8192;

// The scale rounded up to the next step relative to the output's; a hair over a
// step counts as on it, so that rounding errors do not take the next one.
double steppedScale(double scale, double outputScale) {
    if (scale <= 0 || outputScale <= 0) return scale;
    // Scale 1.5 over an output scale of 1 gives 4.68 steps, rounded up to 5, so the result is
    // 2^(5/8), about 1.542. A box 100 units wide then becomes 155 pixels.
    const double steps = std::ceil(std::log2(scale / outputScale) * stepsPerOctave - 1e-3);
    return outputScale * std::exp2(steps / stepsPerOctave);
}

int side(double units, double scale) {
    return std::clamp(static_cast<int>(std::ceil(units * scale - 1e-3)), 1, largestSide);
}

}  // namespace

PixelSize svgPixelSize(double boxWidth, double boxHeight, double scaleX, double scaleY, double outputScaleX,
                       double outputScaleY) {
    return {side(boxWidth, steppedScale(scaleX, outputScaleX)), side(boxHeight, steppedScale(scaleY, outputScaleY))};
}

// Missing pixels still leave an entry, with a null texture, so find answers null from then on
// without rasterising again.
SvgCache::Entry& SvgCache::keep(const Key& key, SurfaceHandle pixels) {
    Entry& entry = textures_[key];
    entry.texture = pictureTexture(renderer_, pixels.get(), std::get<0>(key));
    entry.lastFrame = frame_;
    return entry;
}

SDL_Texture* SvgCache::find(const std::string& path, int width, int height) {
    auto found = textures_.find(std::tie(path, width, height));
    if (found == textures_.end()) {
        const Key key{path, width, height};
        const auto ahead = coming_.find(key);
        if (ahead != coming_.end()) {
            // Blocks until the worker has finished this picture, which avoids rasterising it
            // twice.
            SurfaceHandle pixels = ahead->second.get();
            coming_.erase(ahead);
            return keep(key, std::move(pixels)).texture.get();
        }
        ++rasterisations_;
        return keep(key, rasteriseSvg(path, width, height)).texture.get();
    }
    found->second.lastFrame = frame_;
    return found->second.texture.get();
}

void SvgCache::prepare(const std::string& path, int width, int height) {
    const auto found = textures_.find(std::tie(path, width, height));
    if (found != textures_.end()) {
        // Asking ahead counts as use, so a picture that is prepared but not yet drawn does not age
        // out.
        found->second.lastFrame = frame_;
        return;
    }
    Key key{path, width, height};
    if (coming_.contains(key)) return;
    ++rasterisations_;
    coming_.emplace(std::move(key),
                    worker_.submit([path, width, height] { return rasteriseSvg(path, width, height); }));
}

void SvgCache::endFrame() {
    for (auto ahead = coming_.begin(); ahead != coming_.end();) {
        if (ahead->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++ahead;
            continue;
        }
        // The key is passed by reference from the map node, so the node is erased only afterwards.
        keep(ahead->first, ahead->second.get());
        ahead = coming_.erase(ahead);
    }
    ++frame_;
    std::erase_if(textures_, [this](const auto& entry) {
        // Entries without a texture are not dropped, which keeps a failed picture from being tried
        // again.
        return entry.second.texture && frame_ - entry.second.lastFrame > keepFrames;
    });
}

}  // namespace tessera
