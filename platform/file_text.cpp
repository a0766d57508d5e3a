#include "platform/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {
namespace {

// The descriptor, closed on every way out.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    const int fd_;
};

}  // namespace

std::optional<std::string> readFileText(const std::filesystem::path& file) {
    const OpenFile in(file);
    struct stat status {};
    if (in.fd() < 0 || ::fstat(in.fd(), &status) != 0 || S_ISDIR(status.st_mode)) return std::nullopt;
    // The size is a first guess: the file may change while it is read.
    std::string text(status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 4096, '\0');
    std::size_t length = 0;
    while (true) {
        const ssize_t got = ::read(in.fd(), text.data() + length, text.size() - length);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
        if (length == text.size()) text.resize(text.size() * 2);
    }
    text.resize(length);
    return text;
}

}  // namespace tessera
