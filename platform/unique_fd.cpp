/*
 * Moves a descriptor between owners by leaving -1 behind, which reset does not close; taking a new
 * descriptor closes the old one first.
 */
#include "platform/unique_fd.h"

#include <unistd.h>

#include <utility>

namespace tessera {

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
}

UniqueFd::~UniqueFd() { reset(); }

void UniqueFd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

}  // namespace tessera
