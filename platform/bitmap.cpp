#include "platform/bitmap.h"

#include <algorithm>

namespace tessera {
namespace {

std::uint64_t nextBitmapId() {
    static std::atomic<std::uint64_t> counter{0};  // ids only need to differ; no game state lives here
    return ++counter;
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      id_(nextBitmapId()),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u) {}

}  // namespace tessera
