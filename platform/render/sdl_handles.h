/*
 * Ties each SDL object to a unique_ptr whose deleter looks up the matching free function in the
 * table of loaded functions when the object goes. An empty handle frees nothing, so it never needs
 * SDL to be open.
 */
#pragma once

#include "platform/render/sdl_libraries.h"

#include <SDL.h>

#include <memory>

namespace tessera {

// Owning handles for SDL objects, freed with their own SDL call.
template <class T, void (*SdlFunctions::*Free)(T*)>
struct SdlFree {
    void operator()(T* object) const {
        if (object) (sdl().*Free)(object);
    }
};

// Fonts go through closeFont because their close function sits in the font library's table, not in
// SdlFunctions.
struct FontClose {
    void operator()(TTF_Font* font) const {
        if (font) closeFont(font);
    }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlFree<SDL_Surface, &SdlFunctions::FreeSurface>>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlFree<SDL_Texture, &SdlFunctions::DestroyTexture>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlFree<SDL_Renderer, &SdlFunctions::DestroyRenderer>>;
using WindowHandle = std::unique_ptr<SDL_Window, SdlFree<SDL_Window, &SdlFunctions::DestroyWindow>>;
using FontHandle = std::unique_ptr<TTF_Font, FontClose>;
using CursorHandle = std::unique_ptr<SDL_Cursor, SdlFree<SDL_Cursor, &SdlFunctions::FreeCursor>>;

}  // namespace tessera
