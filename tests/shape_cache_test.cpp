/*
 * Checks when a shape's texture takes the place of filling its triangles, and that both look
 * alike. Each test plays frames by hand: it offers the shape with draw, which returns true only if
 * the cache drew it, and closes the frame with endFrame. Texture counts then show when one is
 * made, withheld or let go.
 */
#include "platform/render/shape_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace tessera {
namespace {

constexpr int side = 64;

// A software renderer on a surface of its own, cleared to one colour each frame.
struct Canvas {
    Canvas()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
    void clear() {
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer.get(), 30, 90, 160, 255);
        SDL_RenderClear(renderer.get());
        // SDL_RenderGeometry without a texture uses the renderer's blend mode, so this must be set
        // before fill for the alpha of 150 to mix with the background.
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    }
    void fill(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
        SDL_RenderGeometry(renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    // SDL may hold draw calls back in a batch, so the flush comes before the read. The pointer
    // leads into the live surface: later drawing changes what it shows.
    const Uint8* pixels() {
        SDL_RenderFlush(renderer.get());
        return static_cast<const Uint8*>(surface->pixels);
    }
    // Declared before the renderer, which draws into it: members are built in this order and
    // destroyed in reverse.
    SurfaceHandle surface;
    RendererHandle renderer;
};

// A half-transparent hexagon off the pixel grid, as a fan of triangles.
struct Hexagon {
    explicit Hexagon(float shift = 0) {
        const SDL_Color colour{240, 200, 40, 150};
        vertices.push_back({{30.3f + shift, 31.7f}, colour, {}});
        for (int i = 0; i < 6; ++i) {
            const double angle = i * std::numbers::pi / 3;
            vertices.push_back({{static_cast<float>(30.3 + shift + 20 * std::cos(angle)),
                                 static_cast<float>(31.7 + 20 * std::sin(angle))},
                                colour,
                                {}});
        }
        // Vertex 0 is the centre. The remainder closes the fan: i = 5 gives the triangle 0, 6, 1.
        for (int i = 0; i < 6; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % 6});
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Reads 64 * 64 * 4 = 16384 bytes from each buffer, so both must be that long, with no padding
// between rows.
int largestDifference(const Uint8* a, const Uint8* b) {
    int largest = 0;
    for (int i = 0; i < side * side * 4; ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

TEST(ShapeCache, AShapeThatStaysIsCopiedFromItsTextureAndLooksAsFilled) {
    Canvas filled;
    Canvas kept;
    ShapeCache cache(kept.renderer.get());
    const Hexagon hexagon;
    for (int frame = 0; frame < 3; ++frame) {
        filled.clear();
        filled.fill(hexagon.vertices, hexagon.indices);
        kept.clear();
        const bool copied = cache.draw(hexagon.vertices, hexagon.indices);
        if (!copied) kept.fill(hexagon.vertices, hexagon.indices);
        cache.endFrame();
        EXPECT_EQ(copied, frame > 0) << "frame " << frame << ": a texture only once the shape is seen again";
        EXPECT_LE(largestDifference(filled.pixels(), kept.pixels()), 2) << "frame " << frame;
    }
    EXPECT_EQ(cache.texturesKept(), 1u);
}

TEST(ShapeCache, AMovingShapeGetsNoTexture) {
    Canvas canvas;
    ShapeCache cache(canvas.renderer.get());
    for (int frame = 0; frame < 10; ++frame) {
        // Half a pixel further each frame, so no two frames offer the same vertices.
        const Hexagon hexagon(0.5f * static_cast<float>(frame));
        EXPECT_FALSE(cache.draw(hexagon.vertices, hexagon.indices)) << "frame " << frame;
        cache.endFrame();
    }
    EXPECT_EQ(cache.texturesKept(), 0u);
}

TEST(ShapeCache, ATextureNoFrameDrawsIsLetGo) {
    Canvas canvas;
    ShapeCache cache(canvas.renderer.get());
    const Hexagon hexagon;
    for (int frame = 0; frame < 2; ++frame) {
        cache.draw(hexagon.vertices, hexagon.indices);
        cache.endFrame();
    }
    ASSERT_EQ(cache.texturesKept(), 1u);
    for (int frame = 0; frame < 30; ++frame) cache.endFrame();
    EXPECT_EQ(cache.texturesKept(), 1u) << "kept a while";
    // With the 30 before, this makes 90 frames without a draw.
    for (int frame = 0; frame < 60; ++frame) cache.endFrame();
    EXPECT_EQ(cache.texturesKept(), 0u);
    EXPECT_FALSE(cache.draw(hexagon.vertices, hexagon.indices)) << "made again only once seen twice";
}

}  // namespace
}  // namespace tessera
