/*
 * Parses an output size written as two whole numbers with an x between them, refusing the text
 * when either side fails.
 */
#include "platform/render/output_size.h"

#include <charconv>

namespace tessera {
namespace {

constexpr int largestSide = 16384;

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses 600px, and a
    // second x likewise.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > largestSide) return std::nullopt;
    return value;
}

}  // namespace

std::optional<OutputSize> parseOutputSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = parseSide(text.substr(0, cross));
    const auto height = parseSide(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return OutputSize{*width, *height};
}

}  // namespace tessera
