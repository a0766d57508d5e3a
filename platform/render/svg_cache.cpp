#include "platform/render/svg_cache.h"

#include "platform/pictures/svg_raster.h"
#include "platform/render/picture_cache.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

constexpr double stepsPerOctave = 8;
constexpr int largestSide = 8192;

// The scale rounded up to the next step relative to the output's; a hair over a
// step counts as on it, so that rounding errors do not take the next one.
double steppedScale(double scale, double outputScale) {
    if (scale <= 0 || outputScale <= 0) return scale;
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

SDL_Texture* SvgCache::find(const std::string& path, int width, int height) {
    auto found = textures_.find(std::tie(path, width, height));
    if (found == textures_.end()) {
        ++rasterisations_;
        found = textures_
                    .emplace(Key{path, width, height},
                             Entry{pictureTexture(renderer_, rasteriseSvg(path, width, height).get(), path), frame_})
                    .first;
    }
    found->second.lastFrame = frame_;
    return found->second.texture.get();
}

void SvgCache::endFrame() {
    ++frame_;
    std::erase_if(textures_, [this](const auto& entry) {
        return entry.second.texture && frame_ - entry.second.lastFrame > keepFrames;
    });
}

}  // namespace tessera
