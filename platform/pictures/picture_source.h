#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace tessera {

// A file path, or the reason the source names no local file.
using PictureSource = std::variant<std::filesystem::path, std::string>;

// Accepts a path (a relative one is taken under base) or a file:// URL; any
// other URL scheme is refused, there being no network for pictures.
PictureSource resolvePictureSource(std::string_view source, const std::filesystem::path& base);

}  // namespace tessera
