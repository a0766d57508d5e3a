#include "bridge.h"
#include "platform/pictures/svg_alpha.h"

#include <cstdlib>
#include <cstring>

namespace tessera {

// The page draws the picture it decoded before the game started into a canvas
// and answers with two 32-bit sizes and then the alpha bytes.
std::optional<AlphaPixels> rasteriseSvgAlpha(const std::filesystem::path& file, int width, int height,
                                             const PixelWindow& window) {
    auto* answer = static_cast<unsigned char*>(tessera_js_picture_alpha(
        file.lexically_normal().c_str(), width, height, window.x, window.y, window.width, window.height));
    if (answer == nullptr) return std::nullopt;
    AlphaPixels pixels;
    std::memcpy(&pixels.width, answer, sizeof(int));
    std::memcpy(&pixels.height, answer + sizeof(int), sizeof(int));
    const auto* alpha = answer + 2 * sizeof(int);
    pixels.alpha.assign(alpha,
                        alpha + static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    std::free(answer);
    return pixels;
}

}  // namespace tessera
