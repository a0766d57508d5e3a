#pragma once

#include "platform/color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessera::testing {

// A PNG read back as 8-bit RGBA, for checking pixels a renderer wrote.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Color at(int x, int y) const;
};

std::optional<PngImage> readPng(const std::string& path);

}  // namespace tessera::testing
