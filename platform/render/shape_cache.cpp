/*
 * Serves repeated meshes from textures instead of filling their triangles each time. draw reduces
 * a mesh to a key, finds or adds its entry, and calls paint once the mesh has proved to repeat and
 * the pixel budget allows it. endFrame advances the frame counter that draw compares against and
 * drops entries left undrawn, giving their pixels back to the budget.
 */
#include "platform/render/shape_cache.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

std::uint32_t packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// Needs at least one vertex. Points from 10.25 to 20.5 across give x = 10 and a width of 21 - 10 =
// 11. The minimum of 1 keeps a flat mesh from asking for an empty texture.
SDL_Rect wholePixelBounds(const std::vector<SDL_Vertex>& vertices) {
    float left = vertices[0].position.x;
    float top = vertices[0].position.y;
    float right = left;
    float bottom = top;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        top = std::min(top, v.position.y);
        right = std::max(right, v.position.x);
        bottom = std::max(bottom, v.position.y);
    }
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    return {x, y, std::max(1, static_cast<int>(std::ceil(right)) - x),
            std::max(1, static_cast<int>(std::ceil(bottom)) - y)};
}

}  // namespace

bool ShapeCache::draw(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return false;
    const SDL_Rect box = wholePixelBounds(vertices);
    // Only the first vertex's colour enters the key, so all vertices must share it. Points are
    // taken from the box corner, so a mesh moved by whole pixels can find its old texture, while a
    // shift of half a pixel makes a new key.
    Key key{{}, packed(vertices[0].color), indices};
    key.points.reserve(vertices.size() * 2);
    for (const SDL_Vertex& v : vertices) {
        key.points.push_back(v.position.x - static_cast<float>(box.x));
        key.points.push_back(v.position.y - static_cast<float>(box.y));
    }
    auto [found, added] = entries_.try_emplace(std::move(key));
    Entry& entry = found->second;
    // A mesh last drawn in frame 7 passes in frame 8 (7 + 1 >= 8) but not in frame 9. This must be
    // read before lastFrame is overwritten below.
    const bool seenLastFrame = !added && entry.lastFrame + 1 >= frame_;
    entry.lastFrame = frame_;
    entry.box = box;
    const long area = static_cast<long>(box.w) * box.h;
    if (!entry.texture && seenLastFrame && pixels_ + area <= mostPixels) {
        entry.texture = paint(vertices, indices, box);
        if (entry.texture) {
            pixels_ += area;
            ++textureCount_;
        }
    }
    // The entry stays without a texture, so a later draw can try again when the budget has room.
    if (!entry.texture) return false;
    sdl().RenderCopy(renderer_, entry.texture.get(), nullptr, &box);
    return true;
}

// Drawn without blending, so each covered pixel holds the colour and its alpha
// as they are; copied with blending later, it gives what filling would have.
TextureHandle ShapeCache::paint(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                                const SDL_Rect& box) {
    TextureHandle texture(
        sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h));
    if (!texture) return {};
    SDL_Texture* const previous = sdl().GetRenderTarget(renderer_);
    if (sdl().SetRenderTarget(renderer_, texture.get()) != 0) return {};
    sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    sdl().RenderClear(renderer_);
    shifted_ = vertices;
    for (SDL_Vertex& v : shifted_) {
        v.position.x -= static_cast<float>(box.x);
        v.position.y -= static_cast<float>(box.y);
    }
    sdl().RenderGeometry(renderer_, nullptr, shifted_.data(), static_cast<int>(shifted_.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // The earlier target comes back before the texture is copied from, and so that later drawing
    // lands where the caller expects.
    sdl().SetRenderTarget(renderer_, previous);
    sdl().SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    sdl().SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void ShapeCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
        const Entry& entry = item.second;
        // The counter has already moved on, so a mesh drawn in the frame just ended has a
        // difference of 1 and survives. Without a texture it goes at 2, with one at 61.
        const bool stale = frame_ - entry.lastFrame > (entry.texture ? keepFrames : 1);
        if (stale && entry.texture) {
            pixels_ -= static_cast<long>(entry.box.w) * entry.box.h;
            --textureCount_;
        }
        return stale;
    });
}

}  // namespace tessera
