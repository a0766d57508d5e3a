#pragma once

#include "platform/render/sdl_handles.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tessera {

// Filled meshes (rounded panels, ovals, polygons, strokes) drawn once into a
// texture of their size and copied from it while they stay where they are, so a
// frame does not fill the same triangles again. A mesh is known by its points
// relative to its whole-pixel corner, its colour and its triangles. Only a mesh
// seen in two frames in a row gets a texture, so a moving one makes none.
class ShapeCache {
public:
    explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Draws the triangles (in output pixels, one colour) through a kept
    // texture; false when there is none for them, and the caller fills them.
    bool draw(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // Call once a frame, after drawing.
    void endFrame();

    std::size_t texturesKept() const { return textureCount_; }

private:
    struct Key {
        std::vector<float> points;  // x, y pairs from the corner
        std::uint32_t colour = 0;
        std::vector<int> indices;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        TextureHandle texture;
        SDL_Rect box{};
        std::uint64_t lastFrame = 0;
    };
    static constexpr std::uint64_t keepFrames = 60;
    static constexpr long mostPixels = 4L << 20;  // all textures together: 16 MB

    TextureHandle paint(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, const SDL_Rect& box);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    long pixels_ = 0;
    std::size_t textureCount_ = 0;
    std::vector<SDL_Vertex> shifted_;  // reused between calls
};

}  // namespace tessera
