#pragma once

#include <filesystem>

struct SDL_Renderer;
struct SDL_Window;

namespace tessera {

enum class GraphicsDevice { accelerated, software };

// A machine without a graphics device node (card* or renderD* under the DRI
// folder) would only emulate one in software, at a cost in memory and in every
// frame: the window is then better drawn by SDL's own software renderer.
GraphicsDevice chooseGraphicsDevice(const std::filesystem::path& driFolder = "/dev/dri");

// A renderer for the window of that kind; the software one draws straight into
// the window's surface. Null when there is none (SDL_GetError says why); the
// caller destroys it.
SDL_Renderer* makeWindowRenderer(SDL_Window* window, GraphicsDevice device);

}  // namespace tessera
