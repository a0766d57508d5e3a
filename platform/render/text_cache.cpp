/*
 * Turns captions into textures and remembers them by request. find returns a stored entry or has
 * render make one, and render takes its face from font, which opens the regular and bold files on
 * first need. Failures are stored as well, as null fonts or entries without a texture, so they are
 * not retried on each call.
 */
#include "platform/render/text_cache.h"

#include "platform/log.h"

namespace tessera {
namespace {

constexpr std::size_t mostEntries = 512;  // captions change rarely; a counter or typing can churn

int wrappedAlignOf(TextAlign align) {
    switch (align) {
        case TextAlign::centre: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {
    ttf_ = fontLibrary();
    if (!ttf_) return;
    ttfReady_ = ttf_->init() == 0;
    if (!ttfReady_) logLine(std::string("text is off: cannot start the font engine: ") + sdl().GetError());
}

// Fonts must close before the engine quits, and the members would otherwise be destroyed only
// after this body. The renderer must still exist here, since the textures belong to it.
TextCache::~TextCache() {
    entries_.clear();
    fonts_.clear();
    if (ttfReady_) ttf_->quit();
}

TTF_Font* TextCache::font(bool bold) {
    if (!ttfReady_) return nullptr;
    const auto found = fonts_.find(bold);
    if (found != fonts_.end()) return found->second.get();
    const std::string& path = bold ? files_.bold : files_.regular;
    // The 16 is only a starting size, as render sets the requested one.
    FontHandle opened(ttf_->openFont(path.c_str(), 16));
    if (!opened) logLine("text is off: cannot open font " + path + ": " + sdl().GetError());
    return fonts_.emplace(bold, std::move(opened)).first->second.get();
}

TextCache::Entry TextCache::render(const Request& request) {
    TTF_Font* face = font(request.bold);
    if (!face || request.text.empty() || ttf_->setFontSize(face, request.pixelSize) != 0) return {};
    // One face serves all requests of its weight, so size and alignment are set each time; the
    // previous request left its own.
    ttf_->setFontWrappedAlign(face, wrappedAlignOf(request.align));
    const SDL_Color white{255, 255, 255, 255};
    const SurfaceHandle surface(
        ttf_->renderWrapped(face, request.text.c_str(), white, static_cast<Uint32>(request.wrapWidth)));
    if (!surface) return {};
    TextureHandle texture(sdl().CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return {};
    sdl().SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    sdl().SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);  // turned and stretched art stays smooth
    return {std::move(texture), surface->w, surface->h};
}

const TextCache::Entry* TextCache::find(const Request& request) {
    if (const auto found = entries_.find(request); found != entries_.end()) {
        return found->second.texture ? &found->second : nullptr;
    }
    // A new request arriving at 512 entries empties the whole map. Entry pointers from earlier
    // finds then dangle, so use each one before asking for the next.
    if (entries_.size() >= mostEntries) entries_.clear();
    const Entry& entry = entries_.emplace(request, render(request)).first->second;
    return entry.texture ? &entry : nullptr;
}

}  // namespace tessera
