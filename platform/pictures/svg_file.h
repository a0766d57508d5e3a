#pragma once

#include "platform/geometry.h"
#include "platform/xml_elements.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessera {

// An SVG picture's own size, in its user units.
struct SvgSize {
    double width = 0;
    double height = 0;
};

struct SvgView {
    SvgSize size;
    Rect box;  // in user units, what the size shows: its own size from the origin when the root gives none
};

// From the root svg element; nothing when it gives no size.
std::optional<SvgView> svgViewOf(const XmlElement& svg);

bool isSvgPath(std::string_view path);

// What keeps the file from being read, as far as the folder tells: nothing
// when it is a file.
std::optional<std::string> fileProblem(const std::filesystem::path& file);

// Reads the size from the root element's width and height, or from its viewBox
// where they are missing, without drawing anything; otherwise says what is wrong
// with the file.
std::variant<SvgSize, std::string> readSvgSize(const std::filesystem::path& file);

}  // namespace tessera
