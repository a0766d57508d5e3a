/*
 * Reads hex colour text two digits at a time, giving up with nullopt at the first character that
 * does not fit.
 */
#include "platform/color.h"

namespace tessera {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<std::uint8_t> hexByte(std::string_view two) {
    const auto high = hexDigit(two[0]);
    const auto low = hexDigit(two[1]);
    if (!high || !low) return std::nullopt;
    // For example, "1f" gives 1 * 16 + 15 = 31.
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

}  // namespace

std::optional<Color> parseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts opaque, and only the nine-character form overwrites it.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, so channels cannot overflow.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto byte = hexByte(text.substr(1 + i * 2, 2));
        if (!byte) return std::nullopt;
        channels[i] = *byte;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace tessera
