/*
 * Looks for a device node in a folder to choose between accelerated and software drawing, then
 * creates that renderer for a window, falling back to software when the accelerated one cannot be
 * made.
 */
#include "platform/render/graphics_device.h"

#include "platform/render/sdl_libraries.h"

#include <string_view>
#include <system_error>

namespace tessera {
namespace {

bool isDeviceNode(std::string_view name) { return name.starts_with("card") || name.starts_with("renderD"); }

}  // namespace

GraphicsDevice chooseGraphicsDevice(const std::filesystem::path& driFolder) {
    std::error_code error;
    // The error code overloads keep a missing or unreadable folder from throwing; the loop then
    // ends and software is chosen.
    for (std::filesystem::directory_iterator entry(driFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isDeviceNode(entry->path().filename().string())) return GraphicsDevice::accelerated;
    }
    return GraphicsDevice::software;
}

SDL_Renderer* makeWindowRenderer(SDL_Window* window, GraphicsDevice device) {
    if (device == GraphicsDevice::accelerated) {
        SDL_Renderer* renderer = sdl().CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer) return renderer;
    }
    // Without this SDL would back the window's surface with a GL texture of its own.
    sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace tessera
