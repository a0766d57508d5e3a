#pragma once

#include "platform/render/font_files.h"
#include "platform/render/sdl_handles.h"
#include "platform/symbol.h"

#include <map>
#include <string>

namespace tessera {

// Rendered captions as white textures (tinted by vertex colour when drawn), kept
// by what decides their pixels. A font that will not open is reported once and
// its text is skipped.
class TextCache {
public:
    struct Request {
        std::string text;
        int pixelSize = 16;
        bool bold = false;
        TextAlign align = TextAlign::left;
        int wrapWidth = 0;  // pixels; 0 breaks at newlines only
        auto operator<=>(const Request&) const = default;
    };
    struct Entry {
        TextureHandle texture;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontFiles files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when the text cannot be drawn (empty, no font).
    const Entry* find(const Request& request);

private:
    TTF_Font* font(bool bold);
    Entry render(const Request& request);

    SDL_Renderer* renderer_;
    FontFiles files_;
    const FontFunctions* ttf_ = nullptr;  // SDL_ttf, once opened
    bool ttfReady_ = false;
    std::map<bool, FontHandle> fonts_;
    std::map<Request, Entry> entries_;
};

}  // namespace tessera
