#pragma once

#include "platform/render/file_stamp.h"
#include "platform/render/sdl_handles.h"

#include <functional>
#include <map>
#include <string>

namespace tessera {

// A picture read from path as a texture that blends and stretches smoothly;
// none when the surface is missing or will not become one, which it reports.
TextureHandle pictureTexture(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& path);

// Picture files as textures, each decoded once and kept until the file
// changes. A file that will not load is reported once and stays missing until
// it changes, so the caller draws its stand-in.
class PictureCache {
public:
    using Decoder = std::function<SurfaceHandle(const std::string& path)>;

    explicit PictureCache(SDL_Renderer* renderer, Decoder decode = decodeWithSdlImage)
        : renderer_(renderer), decode_(std::move(decode)) {}

    // Null when the picture cannot be loaded.
    SDL_Texture* find(const std::string& path);

    static SurfaceHandle decodeWithSdlImage(const std::string& path);

private:
    struct Entry {
        TextureHandle texture;
        FileStamp stamp;
    };

    SDL_Renderer* renderer_;
    Decoder decode_;
    std::map<std::string, Entry, std::less<>> textures_;
};

}  // namespace tessera
