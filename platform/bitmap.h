#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

// Pixels made by code (pre-rendered flakes, snapshots), RGBA with straight
// alpha, row by row. Renderers keep one texture per bitmap, found by its id, and
// upload it again when its version changes.
class Bitmap {
public:
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    std::uint32_t* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Call after changing the pixels of a bitmap already on screen.
    void touched() { ++version_; }

    static std::uint32_t pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
               static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
    }
    static std::uint8_t alphaOf(std::uint32_t pixel) { return static_cast<std::uint8_t>(pixel >> 24); }

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    std::vector<std::uint32_t> pixels_;
};

using BitmapPtr = std::shared_ptr<const Bitmap>;

}  // namespace tessera
