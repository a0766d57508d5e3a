/*
 * Finds an SVG picture's own size from its root element, or puts into words why a file gives none.
 * readSvgSize reads the text, parses its top elements and hands the root to sizeOf, which
 * svgViewOf shares for an element already parsed. A length or view box that cannot be used becomes
 * nullopt, so callers can fall back or report.
 */
#include "platform/pictures/svg_file.h"

#include "platform/file_text.h"
#include "platform/xml_elements.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>
#include <system_error>

namespace tessera {
namespace {

// Only `text` is lowered, so `tail` must come in lower case. The length check keeps the iterator
// from starting before a short text.
bool endsWithIgnoringCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "120" or "120px"; other units and percentages give no size of their own.
std::optional<double> userLength(std::string_view text) {
    double value = 0;
    // An empty text, as a missing attribute gives, is an error here. For "50%" the number ends at
    // "%", which is then refused as a unit.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || value <= 0) return std::nullopt;
    const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

// The view points into the element's own attributes, so it holds only while they live unchanged.
std::string_view attributeOf(const XmlElement& element, const char* name) {
    const auto found = element.attributes.find(name);
    return found == element.attributes.end() ? std::string_view{} : std::string_view{found->second};
}

std::optional<Rect> viewBoxOf(std::string_view viewBox) {
    std::string text(viewBox);
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream numbers(text);
    Rect box;
    if (!(numbers >> box.x >> box.y >> box.w >> box.h) || box.empty()) return std::nullopt;
    return box;
}

std::optional<SvgSize> sizeOf(const XmlElement& svg) {
    const auto width = userLength(attributeOf(svg, "width"));
    const auto height = userLength(attributeOf(svg, "height"));
    // Width and height count only as a pair: width="100" alone with viewBox="0 0 24 12" gives 24
    // by 12.
    if (width && height) return SvgSize{*width, *height};
    if (const auto box = viewBoxOf(attributeOf(svg, "viewBox"))) return SvgSize{box->w, box->h};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> fileProblem(const std::filesystem::path& file) {
    // Given an error code, status() does not throw; a failed lookup shows as type none.
    std::error_code status;
    const std::filesystem::file_type type = std::filesystem::status(file, status).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none) {
        return "no file " + file.string();
    }
    if (type == std::filesystem::file_type::directory) return "cannot read " + file.string() + ": a folder";
    if (type != std::filesystem::file_type::regular) return "cannot read " + file.string();
    return std::nullopt;
}

std::optional<SvgView> svgViewOf(const XmlElement& svg) {
    const auto size = sizeOf(svg);
    if (!size) return std::nullopt;
    const auto box = viewBoxOf(attributeOf(svg, "viewBox"));
    return SvgView{*size, box.value_or(Rect{0, 0, size->width, size->height})};
}

bool isSvgPath(std::string_view path) { return endsWithIgnoringCase(path, ".svg"); }

std::variant<SvgSize, std::string> readSvgSize(const std::filesystem::path& file) {
    const std::optional<std::string> text = readFileText(file);
    // The cause is sought only once reading has failed; a regular file that could not be read gets
    // the general message.
    if (!text) return fileProblem(file).value_or("cannot read " + file.string());
    std::string error;
    const auto elements = readTopElements(*text, error);
    if (!elements || elements->size() != 1 || elements->front().name != "svg") {
        return file.string() + " is not an SVG picture";
    }
    if (const auto size = sizeOf(elements->front())) return *size;
    return file.string() + " has no size: give its svg element width and height, or a viewBox";
}

}  // namespace tessera
