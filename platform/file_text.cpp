#include "platform/file_text.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace tessera {

std::optional<std::string> readFileText(const std::filesystem::path& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    struct stat status {};
    const bool sized = fstat(fileno(in.get()), &status) == 0 && status.st_size > 0;
    // The size is a first guess: the file may change while it is read.
    std::string text(sized ? static_cast<std::size_t>(status.st_size) + 1 : 4096, '\0');
    std::size_t length = 0;
    while (true) {
        length += std::fread(text.data() + length, 1, text.size() - length, in.get());
        if (length < text.size()) break;
        text.resize(text.size() * 2);
    }
    if (std::ferror(in.get())) return std::nullopt;
    text.resize(length);
    return text;
}

}  // namespace tessera
