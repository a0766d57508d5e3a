#pragma once

#include <filesystem>

namespace tessera {

// Where the game keeps its files: $XDG_DATA_HOME/tessera when that is an
// absolute path, else ~/.local/share/tessera.
std::filesystem::path userDataDirectory();

}  // namespace tessera
