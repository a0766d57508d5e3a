#pragma once

#include "platform/shared_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace tessera {

// SDL and its image, font and sound libraries, each opened on its first use, so
// that a run that shows no picture, text or sound (a headless play script)
// never loads them, nor the many video and sound libraries they bring in. Null
// when the library cannot be opened, which is logged once; each feature is then
// off. The other three count as open only once SDL is.

// SDL's own functions, as SDL names them less the SDL_ prefix.
#define TESSERA_SDL_FUNCTIONS(X)                                                                              \
    X(GetError) X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(GetTicks64)                           \
    X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(GetCurrentVideoDriver) X(WaitEventTimeout) X(PollEvent) \
    X(CreateSystemCursor) X(SetCursor) X(FreeCursor) X(EnableScreenSaver) X(DisableScreenSaver)               \
    X(CreateRenderer) X(CreateSoftwareRenderer) X(DestroyRenderer) X(GetRendererOutputSize) X(RenderPresent)   \
    X(RenderFlush) X(RenderClear) X(RenderCopy) X(RenderCopyF) X(RenderFillRectF) X(RenderGeometry)            \
    X(SetRenderDrawBlendMode) X(SetRenderDrawColor) X(GetRenderTarget) X(SetRenderTarget)                     \
    X(CreateTexture) X(CreateTextureFromSurface) X(DestroyTexture) X(QueryTexture) X(UpdateTexture)           \
    X(SetTextureBlendMode) X(SetTextureScaleMode) X(SetTextureColorMod) X(SetTextureAlphaMod)                 \
    X(CreateRGBSurfaceWithFormat) X(FreeSurface) X(LockSurface) X(UnlockSurface) X(GetRGBA)                   \
    X(RWFromFile) X(RWFromConstMem) X(RWclose)

struct SdlFunctions {
#define TESSERA_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    TESSERA_SDL_FUNCTIONS(TESSERA_SDL_MEMBER)
#undef TESSERA_SDL_MEMBER

    template <class Bind>
    void bindEach(Bind& bind) {
#define TESSERA_SDL_BIND(name) bind("SDL_" #name, name);
        TESSERA_SDL_FUNCTIONS(TESSERA_SDL_BIND)
#undef TESSERA_SDL_BIND
    }
};
const SdlFunctions* sdlLibrary();
// Where an SDL object is already at hand, or sdlLibrary() was asked first.
const SdlFunctions& sdl();

struct ImageFunctions {
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;

    template <class Bind>
    void bindEach(Bind& bind) {
        bind("IMG_Load", load);
        bind("IMG_LoadSizedSVG_RW", loadSizedSvg);
        bind("IMG_SavePNG", savePng);
    }
};
const ImageFunctions* imageLibrary();

struct FontFunctions {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontSize) setFontSize = nullptr;
    decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderWrapped = nullptr;

    template <class Bind>
    void bindEach(Bind& bind) {
        bind("TTF_Init", init);
        bind("TTF_Quit", quit);
        bind("TTF_OpenFont", openFont);
        bind("TTF_CloseFont", closeFont);
        bind("TTF_SetFontSize", setFontSize);
        bind("TTF_SetFontWrappedAlign", setFontWrappedAlign);
        bind("TTF_RenderUTF8_Blended_Wrapped", renderWrapped);
    }
};
const FontFunctions* fontLibrary();

struct MixerFunctions {
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;

    template <class Bind>
    void bindEach(Bind& bind) {
        bind("Mix_OpenAudioDevice", openAudioDevice);
        bind("Mix_QuerySpec", querySpec);
        bind("Mix_AllocateChannels", allocateChannels);
        bind("Mix_CloseAudio", closeAudio);
        bind("Mix_QuickLoad_RAW", quickLoadRaw);
        bind("Mix_FreeChunk", freeChunk);
        bind("Mix_PlayChannelTimed", playChannelTimed);
        bind("Mix_HaltChannel", haltChannel);
        bind("Mix_Playing", playing);
    }
};
const MixerFunctions* mixerLibrary();

// For handles: a font can only exist once its library is open.
void closeFont(TTF_Font* font);

}  // namespace tessera
