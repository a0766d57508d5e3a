#pragma once

#include "platform/render/sdl_handles.h"

#include <map>
#include <string>

namespace tessera {

// A picture read from path as a texture that blends and stretches smoothly;
// none when the surface is missing or will not become one, which it reports.
TextureHandle pictureTexture(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& path);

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
