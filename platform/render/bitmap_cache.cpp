/*
 * Keeps one texture per bitmap id and compares versions to decide when pixels must be sent again.
 * find marks an entry as used in the current frame, and endFrame moves the frame on and drops
 * entries unused for too long.
 */
#include "platform/render/bitmap_cache.h"

#include "platform/log.h"

#include <SDL.h>

namespace tessera {
namespace {

TextureHandle makeTexture(SDL_Renderer* renderer, const Bitmap& bitmap) {
    TextureHandle texture(
        sdl().CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width(), bitmap.height()));
    if (!texture) {
        logLine(std::string("a bitmap cannot become a texture: ") + sdl().GetError());
        return {};
    }
    sdl().SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    sdl().SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

void upload(SDL_Texture* texture, const Bitmap& bitmap) {
    // The last argument is the length of a row in bytes, at four bytes a pixel.
    sdl().UpdateTexture(texture, nullptr, bitmap.pixels().data(), bitmap.width() * 4);
}

}  // namespace

SDL_Texture* BitmapCache::find(const Bitmap& bitmap) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return nullptr;
    auto found = textures_.find(bitmap.id());
    if (found == textures_.end()) {
        // A failed texture is stored as null too, so creation is not tried and logged again on
        // each call while the entry lives.
        Entry entry{makeTexture(renderer_, bitmap), bitmap.version(), frame_};
        if (entry.texture) upload(entry.texture.get(), bitmap);
        found = textures_.emplace(bitmap.id(), std::move(entry)).first;
    } else if (found->second.version != bitmap.version() && found->second.texture) {
        upload(found->second.texture.get(), bitmap);
        found->second.version = bitmap.version();
    }
    found->second.lastFrame = frame_;
    return found->second.texture.get();
}

void BitmapCache::endFrame() {
    ++frame_;
    // An entry last used in frame 10 is dropped when the count reaches 131, as 121 exceeds 120.
    std::erase_if(textures_, [this](const auto& entry) { return frame_ - entry.second.lastFrame > keepFrames; });
}

}  // namespace tessera
