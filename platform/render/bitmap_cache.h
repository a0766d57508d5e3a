#pragma once

#include "platform/bitmap.h"
#include "platform/render/sdl_handles.h"

#include <cstdint>
#include <map>

namespace tessera {

// Bitmaps made by code as textures: uploaded once, again when their version
// moves on, and let go once no frame has drawn them for a while.
class BitmapCache {
public:
    explicit BitmapCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null when the texture cannot be made.
    SDL_Texture* find(const Bitmap& bitmap);
    // Call once a frame, after drawing.
    void endFrame();

private:
    struct Entry {
        TextureHandle texture;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    static constexpr std::uint64_t keepFrames = 120;

    SDL_Renderer* renderer_;
    std::map<std::uint64_t, Entry> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace tessera
