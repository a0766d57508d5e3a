#include "platform/render/picture_cache.h"

#include "platform/log.h"

#include <SDL_image.h>

namespace tessera {

TextureHandle pictureTexture(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        logLine("picture " + path + " cannot be loaded, drawing its fill instead: " + IMG_GetError());
        return {};
    }
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture) {
        logLine("picture " + path + " cannot become a texture, drawing its fill instead: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);  // turned and stretched art stays smooth
    return texture;
}

SDL_Texture* PictureCache::find(const std::string& path) {
    if (const auto found = textures_.find(path); found != textures_.end()) return found->second.get();
    const SurfaceHandle surface(IMG_Load(path.c_str()));
    return textures_.emplace(path, pictureTexture(renderer_, surface.get(), path)).first->second.get();
}

}  // namespace tessera
