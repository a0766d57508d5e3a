/*
 * One stat call yields the size and the write time, joined into nanoseconds; when it fails, the
 * default stamp with size -1 results.
 */
#include "platform/render/file_stamp.h"

#include <sys/stat.h>

namespace tessera {

FileStamp fileStampOf(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    return {static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace tessera
