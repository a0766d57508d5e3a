#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

// A whole file's bytes; none when it cannot be opened or read.
std::optional<std::string> readFileText(const std::filesystem::path& file);

}  // namespace tessera
