#include "platform/pictures/svg_raster.h"

#include <SDL_image.h>

namespace tessera {

SurfaceHandle rasteriseSvg(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* const source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) return {};
    SurfaceHandle surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    return surface;
}

}  // namespace tessera
