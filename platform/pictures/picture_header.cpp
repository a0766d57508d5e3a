/*
 * Finds a picture's width and height by reading only as far into the stream as the header that
 * holds them. The first bytes choose between the JPEG and PNG readers, which take over the stream
 * just after the signature, so each relies on that position. Both build their numbers with
 * bigEndian and pass them through sized, which refuses sides that are zero or too large for an
 * int.
 */
#include "platform/pictures/picture_header.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <limits>

namespace tessera {
namespace {

constexpr std::array<unsigned char, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::optional<std::uint32_t> bigEndian(std::istream& in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int byte = in.get();
        if (byte == std::char_traits<char>::eof()) return std::nullopt;
        // The first byte read ends up highest: 0x02 then 0x80 gives 2 * 256 + 128 = 640. More than
        // four bytes would push the first ones out.
        value = value << 8 | static_cast<std::uint32_t>(byte);
    }
    return value;
}

std::optional<PictureSize> sized(std::uint32_t width, std::uint32_t height) {
    constexpr auto largest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    if (width == 0 || height == 0 || width > largest || height > largest) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// After the signature: the first chunk must be IHDR, width then height.
std::optional<PictureSize> pngSize(std::istream& in) {
    const auto length = bigEndian(in, 4);
    const auto type = bigEndian(in, 4);
    if (!length || *length != 13 || type != 0x49484452) return std::nullopt;  // "IHDR"
    const auto width = bigEndian(in, 4);
    const auto height = bigEndian(in, 4);
    if (!width || !height) return std::nullopt;
    return sized(*width, *height);
}

// Start-of-frame markers; C4 (Huffman tables), C8 and CC (arithmetic coding) share the range.
bool isFrameStart(int marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}
// These markers carry no length field, so reading one after them would swallow the next marker.
bool standsAlone(int marker) { return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8); }

// After the start-of-image marker: segments up to the first frame header.
std::optional<PictureSize> jpegSize(std::istream& in) {
    for (;;) {
        if (in.get() != 0xff) return std::nullopt;
        int marker = in.get();
        while (marker == 0xff) marker = in.get();  // fill bytes
        // Once the image ends or its scan data begins, no frame header can be found by stepping
        // over segments.
        if (marker == std::char_traits<char>::eof() || marker == 0xd9 || marker == 0xda) return std::nullopt;
        if (standsAlone(marker)) continue;
        const auto length = bigEndian(in, 2);
        if (!length || *length < 2) return std::nullopt;
        if (isFrameStart(marker)) {
            in.ignore(1);  // sample precision
            const auto height = bigEndian(in, 2);
            const auto width = bigEndian(in, 2);
            if (!height || !width) return std::nullopt;
            return sized(*width, *height);
        }
        // The length counts its own two bytes, already read: a length of 16 leaves 14 to skip.
        // Running past the end makes the next get() fail the 0xff test.
        in.ignore(*length - 2);
    }
}

}  // namespace

std::optional<PictureSize> pictureSizeFromHeader(std::istream& in) {
    std::array<unsigned char, 8> start{};
    if (!in.read(reinterpret_cast<char*>(start.data()), 2)) return std::nullopt;
    if (start[0] == 0xff && start[1] == 0xd8) return jpegSize(in);
    if (!in.read(reinterpret_cast<char*>(start.data() + 2), 6) || start != pngSignature) return std::nullopt;
    return pngSize(in);
}

std::optional<PictureSize> pictureSizeFromHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return pictureSizeFromHeader(in);
}

}  // namespace tessera
