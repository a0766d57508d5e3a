#pragma once

#include "platform/render/sdl_handles.h"

#include <map>
#include <string>

namespace tessera {

// Picture files as textures, loaded once per path. A file that will not load
// is reported once and stays missing, so the caller draws its stand-in.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null when the picture cannot be loaded.
    SDL_Texture* find(const std::string& path);

private:
    SDL_Renderer* renderer_;
    std::map<std::string, TextureHandle, std::less<>> textures_;
};

}  // namespace tessera
