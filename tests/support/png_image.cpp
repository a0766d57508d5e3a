/*
 * Decodes a PNG through libpng's simplified API into packed RGBA bytes, which the pixel lookup
 * then indexes row by row.
 */
#include "tests/support/png_image.h"

#include <png.h>

#include <cstring>

namespace tessera::testing {

Color PngImage::at(int x, int y) const {
    // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92; x and y must lie inside the
    // image.
    const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

std::optional<PngImage> readPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Must be set before the buffer is made, as PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGBA;
    PngImage result{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

}  // namespace tessera::testing
