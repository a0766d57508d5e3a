#pragma once

#include <optional>
#include <string_view>

namespace tessera {

struct OutputSize {
    int width = 800;
    int height = 480;
    bool operator==(const OutputSize&) const = default;
};

// "WIDTHxHEIGHT" such as "1024x600"; each side 1..16384.
std::optional<OutputSize> parseOutputSize(std::string_view text);

}  // namespace tessera
