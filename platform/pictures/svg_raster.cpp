/*
 * Draws SVG through SDL's image library, from a file or from text in memory, and gives back the
 * surface or only its alpha. Each way in reaches the library through rasterise; for a window of a
 * file, rasteriseSvgAlpha first rewrites the text to show just that window.
 */
#include "platform/pictures/svg_raster.h"

#include "platform/file_text.h"

#include "platform/pictures/svg_alpha.h"

#include "platform/render/sdl_libraries.h"

#include <algorithm>

namespace tessera {

namespace {

// The picture from the source that open() gives, which it closes.
template <class Open>
SurfaceHandle rasterise(const Open& open, int width, int height) {
    const ImageFunctions* const image = imageLibrary();
    if (!image) return {};
    SDL_RWops* const source = open();
    if (!source) return {};
    SurfaceHandle surface(image->loadSizedSvg(source, width, height));
    // The loader leaves the source open, so it is closed here whether or not a surface came back.
    sdl().RWclose(source);
    return surface;
}

// A 32-bit pixel with 8 bits of alpha is read by its mask; any other through SDL.
Uint8 alphaOf(Uint32 pixel, const SDL_PixelFormat& format) {
    // With Amask 0xFF000000 and Ashift 24, pixel 0x80FFFFFF gives 0x80, or 128.
    if (format.BytesPerPixel == 4 && format.Amask != 0 && format.Aloss == 0) {
        return static_cast<Uint8>((pixel & format.Amask) >> format.Ashift);
    }
    Uint8 r, g, b, a;
    sdl().GetRGBA(pixel, &format, &r, &g, &b, &a);
    return a;
}

}  // namespace

SurfaceHandle rasteriseSvg(const std::filesystem::path& file, int width, int height) {
    return rasterise([&file] { return sdl().RWFromFile(file.c_str(), "rb"); }, width, height);
}

std::optional<AlphaPixels> svgTextAlpha(std::string_view svg, int width, int height) {
    const auto open = [svg] { return sdl().RWFromConstMem(svg.data(), static_cast<int>(svg.size())); };
    const SurfaceHandle surface = rasterise(open, width, height);
    if (!surface || surface->format->BytesPerPixel != 4) return std::nullopt;
    AlphaPixels pixels{width, height, {}};
    // Pixels the surface does not reach stay 0: if 100 x 100 is asked for and 100 x 50 comes out,
    // the lower 50 rows are clear.
    pixels.alpha.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const int rows = std::min(surface->h, height);
    const int columns = std::min(surface->w, width);
    sdl().LockSurface(surface.get());
    for (int y = 0; y < rows; ++y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        std::uint8_t* out = pixels.alpha.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < columns; ++x) out[x] = alphaOf(row[x], *surface->format);
    }
    sdl().UnlockSurface(surface.get());
    return pixels;
}

std::optional<AlphaPixels> rasteriseSvgAlpha(const std::filesystem::path& file, int width, int height,
                                             const PixelWindow& window) {
    const std::optional<std::string> text = readFileText(file);
    if (!text) return std::nullopt;
    const std::optional<std::string> windowed = svgWindowText(*text, width, height, window);
    if (!windowed) return std::nullopt;
    // The rewritten root has the window's size, so it is drawn at that size, not at the whole
    // picture's.
    return svgTextAlpha(*windowed, window.width, window.height);
}

}  // namespace tessera
