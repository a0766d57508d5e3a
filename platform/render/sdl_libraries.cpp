/*
 * Opens each library on the first call to its accessor and keeps the outcome in a function-local
 * static, so a failed opening is remembered and not tried again. The image, font and mixer
 * accessors pass their result through opened, which also requires SDL itself.
 */
#include "platform/render/sdl_libraries.h"

namespace tessera {
namespace {

template <class Functions>
const Functions* opened(const std::optional<Functions>& functions) {
    return functions && sdlLibrary() ? &*functions : nullptr;
}

}  // namespace

const SdlFunctions* sdlLibrary() {
    static const auto functions = openFunctions<SdlFunctions>("libSDL2-2.0.so.0");
    return functions ? &*functions : nullptr;
}

// Dereferences without a check, so sdlLibrary() must have returned non-null before.
const SdlFunctions& sdl() { return *sdlLibrary(); }

const ImageFunctions* imageLibrary() {
    static const auto functions = openFunctions<ImageFunctions>("libSDL2_image-2.0.so.0");
    return opened(functions);
}

const FontFunctions* fontLibrary() {
    static const auto functions = openFunctions<FontFunctions>("libSDL2_ttf-2.0.so.0");
    return opened(functions);
}

const MixerFunctions* mixerLibrary() {
    static const auto functions = openFunctions<MixerFunctions>("libSDL2_mixer-2.0.so.0");
    return opened(functions);
}

void closeFont(TTF_Font* font) { fontLibrary()->closeFont(font); }

}  // namespace tessera
