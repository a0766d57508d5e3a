#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessera {

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool transparent() const { return a == 0; }
    bool operator==(const Color&) const = default;
};

// "#rrggbb" or "#rrggbbaa"; anything else is not a colour.
std::optional<Color> parseColor(std::string_view text);

}  // namespace tessera
