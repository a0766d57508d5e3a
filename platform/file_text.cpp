#include "platform/file_text.h"

#include <cstdio>
#include <memory>

namespace tessera {

std::optional<std::string> readFileText(const std::filesystem::path& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::error_code error;
    const std::uintmax_t expected = std::filesystem::file_size(file, error);
    // The size is a first guess: the file may change while it is read.
    std::string text(error ? 4096 : static_cast<std::size_t>(expected) + 1, '\0');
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
