#include "platform/pictures/svg_raster.h"

#include "platform/pictures/svg_alpha.h"

#include "platform/render/sdl_libraries.h"

namespace tessera {

SurfaceHandle rasteriseSvg(const std::filesystem::path& file, int width, int height) {
    const ImageFunctions* const image = imageLibrary();
    if (!image) return {};
    SDL_RWops* const source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) return {};
    SurfaceHandle surface(image->loadSizedSvg(source, width, height));
    SDL_RWclose(source);
    return surface;
}

std::optional<AlphaPixels> rasteriseSvgAlpha(const std::filesystem::path& file, int width, int height) {
    const SurfaceHandle surface = rasteriseSvg(file, width, height);
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    AlphaPixels pixels{surface->w, surface->h, {}};
    pixels.alpha.reserve(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    SDL_LockSurface(surface.get());
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            pixels.alpha.push_back(a);
        }
    }
    SDL_UnlockSurface(surface.get());
    return pixels;
}

}  // namespace tessera
