#pragma once

#include "platform/shared_library.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace tessera {

// SDL's image, font and sound libraries, each opened on its first use, so that
// a run that shows no picture, text or sound (a headless play script) never
// loads them, nor the many libraries they bring in. Null when the library
// cannot be opened, which is logged once; each feature is then off.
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
