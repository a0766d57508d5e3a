/*
 * Loads pictures by path and keeps them as textures, checked against the file's stamp at each
 * lookup. A new path or a changed stamp runs decode_, and pictureTexture then turns the surface
 * into a blended texture.
 */
#include "platform/render/picture_cache.h"

#include "platform/log.h"

#include "platform/render/sdl_libraries.h"

namespace tessera {

TextureHandle pictureTexture(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        logLine("picture " + path + " cannot be loaded, drawing its fill instead: " + sdl().GetError());
        return {};
    }
    TextureHandle texture(sdl().CreateTextureFromSurface(renderer, surface));
    if (!texture) {
        logLine("picture " + path + " cannot become a texture, drawing its fill instead: " + sdl().GetError());
        return {};
    }
    sdl().SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    sdl().SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);  // turned and stretched art stays smooth
    return texture;
}

SurfaceHandle PictureCache::decodeWithSdlImage(const std::string& path) {
    const ImageFunctions* const image = imageLibrary();
    return SurfaceHandle(image ? image->load(path.c_str()) : nullptr);
}

SDL_Texture* PictureCache::find(const std::string& path) {
    // Taken before decoding, so that a file rewritten meanwhile no longer matches the kept stamp
    // and is loaded again at the next lookup.
    const FileStamp stamp = fileStampOf(path);
    auto found = textures_.find(path);
    if (found != textures_.end() && found->second.stamp == stamp) return found->second.texture.get();
    const SurfaceHandle surface = decode_(path);
    // A failed load is kept too, as an empty texture, so it is neither retried nor logged again
    // until the stamp changes.
    Entry entry{pictureTexture(renderer_, surface.get(), path), stamp};
    if (found == textures_.end()) return textures_.emplace(path, std::move(entry)).first->second.texture.get();
    found->second = std::move(entry);
    return found->second.texture.get();
}

}  // namespace tessera
