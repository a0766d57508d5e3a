/*
 * Renames a database file and its two companions as a set to a free name stamped with the time.
 * The three keep matching names because SQLite finds a log by the database's name: a log left
 * behind could be taken for that of a new database.
 */
#include "platform/store/bad_file_keeper.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace tessera {
namespace {

using Path = std::filesystem::path;

// Appends to the file name itself; the path operator / would start a new component.
Path withSuffix(const Path& file, const char* suffix) {
    Path named = file;
    named += suffix;
    return named;
}

std::array<Path, 3> familyOf(const Path& file) { return {file, walFileOf(file), shmFileOf(file)}; }

bool anyExists(const std::array<Path, 3>& family) { return std::any_of(family.begin(), family.end(), pathExists); }

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string{text.data(), length};
}

// The stamp counts whole seconds, so a second call within one second needs a number: base, then
// base-2, base-3. All three names must be free, as a POSIX rename silently replaces an existing
// file.
Path unusedBadName(const Path& file) {
    const Path base = withSuffix(file, (".bad-" + utcStamp()).c_str());
    Path candidate = base;
    for (int copy = 2; anyExists(familyOf(candidate)); ++copy)
        candidate = withSuffix(base, ("-" + std::to_string(copy)).c_str());
    return candidate;
}

}  // namespace

bool pathExists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

Path walFileOf(const Path& file) { return withSuffix(file, "-wal"); }
Path shmFileOf(const Path& file) { return withSuffix(file, "-shm"); }

std::optional<Path> keepBadFileAside(const Path& file) {
    const Path target = unusedBadName(file);
    const auto from = familyOf(file);
    const auto to = familyOf(target);
    for (std::size_t i = 0; i < from.size(); ++i) {
        // A companion may well be absent, and renaming a missing file would count as a failure.
        if (!pathExists(from[i])) continue;
        std::error_code error;
        std::filesystem::rename(from[i], to[i], error);
        if (error) return std::nullopt;
    }
    return target;
}

}  // namespace tessera
