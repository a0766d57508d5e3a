#pragma once

#include "platform/library.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tessera {

// The full path of the first picture look of a library symbol, looked up by
// name; none when there is no such symbol or it shows no picture.
std::optional<std::filesystem::path> symbolPicturePath(const Library& library, std::string_view symbolName);

}  // namespace tessera
