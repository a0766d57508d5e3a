#pragma once

#include <filesystem>
#include <optional>

namespace tessera {

// Moves a store file that cannot be read, with its -wal and -shm companions,
// to <file>.bad-<UTC time>[-N] beside it, never over an earlier one.
// Returns the new name of the main file, or nothing if it could not be moved.
std::optional<std::filesystem::path> keepBadFileAside(const std::filesystem::path& file);

// The companion files SQLite keeps next to a database in write-ahead mode.
std::filesystem::path walFileOf(const std::filesystem::path& file);
std::filesystem::path shmFileOf(const std::filesystem::path& file);

// True when anything, even a dangling link, has this name.
bool pathExists(const std::filesystem::path& path);

}  // namespace tessera
