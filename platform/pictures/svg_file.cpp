#include "platform/pictures/svg_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace tessera {
namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "120" or "120px"; other units and percentages give no size of their own.
std::optional<double> userLength(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || value <= 0) return std::nullopt;
    const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<SvgSize> viewBoxSize(const char* viewBox) {
    std::string text(viewBox);
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream numbers(text);
    double x = 0, y = 0, w = 0, h = 0;
    if (!(numbers >> x >> y >> w >> h) || w <= 0 || h <= 0) return std::nullopt;
    return SvgSize{w, h};
}

std::optional<SvgSize> sizeOf(const pugi::xml_node& svg) {
    const auto width = userLength(svg.attribute("width").value());
    const auto height = userLength(svg.attribute("height").value());
    if (width && height) return SvgSize{*width, *height};
    return viewBoxSize(svg.attribute("viewBox").value());
}

}  // namespace

bool isSvgPath(std::string_view path) { return endsWithIgnoringCase(path, ".svg"); }

std::variant<SvgSize, std::string> readSvgSize(const std::filesystem::path& file) {
    std::error_code status;
    if (!std::filesystem::exists(file, status)) return "no file " + file.string();
    if (std::filesystem::is_directory(file, status)) return "cannot read " + file.string() + ": a folder";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) return "cannot read " + file.string();
    pugi::xml_document document;
    const std::string whole = text.str();
    const pugi::xml_parse_result parsed = document.load_buffer(whole.data(), whole.size());
    const pugi::xml_node root = document.document_element();
    if (!parsed || std::string_view(root.name()) != "svg") return file.string() + " is not an SVG picture";
    if (const auto size = sizeOf(root)) return *size;
    return file.string() + " has no size: give its svg element width and height, or a viewBox";
}

}  // namespace tessera
