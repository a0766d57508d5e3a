#pragma once

#include <filesystem>
#include <istream>
#include <optional>

namespace tessera {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size a PNG or JPEG file gives in its header, read without decoding the
// pixels; none for another kind of file, a damaged header or a zero side.
std::optional<PictureSize> pictureSizeFromHeader(std::istream& in);
std::optional<PictureSize> pictureSizeFromHeader(const std::filesystem::path& file);

}  // namespace tessera
