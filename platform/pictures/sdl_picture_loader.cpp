/*
 * Settles a picture's outcome at once and hands it to the event queue for delivery. Each step of
 * read either ends with an outcome or falls through to a costlier one: resolving the source,
 * reading the header, then decoding the whole picture.
 */
#include "platform/pictures/sdl_picture_loader.h"

#include "platform/log.h"
#include "platform/pictures/picture_header.h"
#include "platform/pictures/picture_source.h"

#include "platform/render/sdl_libraries.h"

#include <SDL.h>

namespace tessera {

PictureRequest SdlPictureLoader::load(const std::string& source, Loaded onLoaded, Failed onFailed) {
    PictureOutcome outcome = read(source);
    // Logged here, so a failure is recorded even if the request is cancelled before delivery.
    if (!outcome.picture) logLine("pictures: " + outcome.error);
    return postPictureOutcome(events_, std::move(outcome), std::move(onLoaded), std::move(onFailed));
}

PictureOutcome SdlPictureLoader::read(const std::string& source) const {
    const PictureSource resolved = resolvePictureSource(source, base_);
    if (const auto* reason = std::get_if<std::string>(&resolved)) return {std::nullopt, *reason};
    const auto& path = std::get<std::filesystem::path>(resolved);
    if (const auto size = pictureSizeFromHeader(path)) return {Picture{path, size->width, size->height}, {}};
    const ImageFunctions* const image = imageLibrary();
    if (!image) return {std::nullopt, "cannot read " + path.string() + ": SDL_image cannot be loaded"};
    SDL_Surface* const surface = image->load(path.c_str());
    if (!surface) return {std::nullopt, "cannot read " + path.string() + ": " + sdl().GetError()};
    // The size must be copied before the surface is freed; the pixels are not kept.
    Picture picture{path, surface->w, surface->h};
    sdl().FreeSurface(surface);
    return {std::move(picture), {}};
}

}  // namespace tessera
