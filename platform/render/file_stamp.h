#pragma once

#include <cstdint>
#include <filesystem>

namespace tessera {

// What tells a file's content changed without reading it: its size and when it
// was last written. A missing file has a stamp of its own.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t writtenNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp fileStampOf(const std::filesystem::path& file);

}  // namespace tessera
