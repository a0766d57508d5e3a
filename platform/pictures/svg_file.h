#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace tessera {

// An SVG picture's own size, in its user units.
struct SvgSize {
    double width = 0;
    double height = 0;
};

bool isSvgPath(std::string_view path);

// Reads the size from the root element's width and height, or from its viewBox
// where they are missing, without drawing anything; otherwise says what is wrong
// with the file.
std::variant<SvgSize, std::string> readSvgSize(const std::filesystem::path& file);

}  // namespace tessera
