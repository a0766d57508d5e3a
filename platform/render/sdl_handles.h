#pragma once

#include "platform/render/sdl_libraries.h"

#include <SDL.h>

#include <memory>

namespace tessera {

// Owning handles for SDL objects, freed with their own SDL call.
template <class T, void (*Free)(T*)>
struct SdlFree {
    void operator()(T* object) const {
        if (object) Free(object);
    }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlFree<SDL_Surface, SDL_FreeSurface>>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlFree<SDL_Texture, SDL_DestroyTexture>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlFree<SDL_Renderer, SDL_DestroyRenderer>>;
using WindowHandle = std::unique_ptr<SDL_Window, SdlFree<SDL_Window, SDL_DestroyWindow>>;
using FontHandle = std::unique_ptr<TTF_Font, SdlFree<TTF_Font, closeFont>>;
using CursorHandle = std::unique_ptr<SDL_Cursor, SdlFree<SDL_Cursor, SDL_FreeCursor>>;

}  // namespace tessera
