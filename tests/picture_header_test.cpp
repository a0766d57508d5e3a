/*
 * Checks that a picture's size can be read from the first bytes of a PNG or JPEG, without decoding
 * it, and that a bad header gives no size. Small helpers assemble the files byte by byte as
 * strings, and the table joins those pieces into good and damaged headers. No pixel data is ever
 * written.
 */
#include "platform/pictures/picture_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace tessera {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    // Appending one character at a time keeps zero bytes, which would end a string built from a
    // plain literal.
    for (const int v : values) out += static_cast<char>(v);
    return out;
}

// High byte first, as both formats store their numbers: 640 becomes 0x02 0x80.
std::string be16(int v) { return bytes({v >> 8 & 0xff, v & 0xff}); }
std::string be32(long v) {
    return bytes({static_cast<int>(v >> 24 & 0xff), static_cast<int>(v >> 16 & 0xff), static_cast<int>(v >> 8 & 0xff),
                  static_cast<int>(v & 0xff)});
}

// Chunk name and length are parameters so that a case can spoil one of them and leave the rest
// right. The signature, length and name take 16 bytes and the width four more, so the case cut to
// 20 bytes ends just before the height.
std::string png(long width, long height, const std::string& chunk = "IHDR", long length = 13) {
    return bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) + be32(length) + chunk + be32(width) + be32(height) +
           bytes({8, 6, 0, 0, 0});
}

// A JPEG length field counts its own two bytes but not the marker: a body of 10 bytes is stored as
// 12.
std::string segment(int marker, const std::string& body) {
    return bytes({0xff, marker}) + be16(static_cast<int>(body.size()) + 2) + body;
}
// Height comes before width in a JPEG frame, the reverse of the parameter order here and of PNG.
std::string frame(int marker, int width, int height) {
    return segment(marker, bytes({8}) + be16(height) + be16(width) + bytes({3}));
}
const std::string soi = bytes({0xff, 0xd8});
const std::string app0 = segment(0xe0, "JFIF" + bytes({0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
const std::string huffman = segment(0xc4, std::string(20, '\x01'));
const std::string scan = segment(0xda, std::string(10, '\x00'));

struct HeaderCase {
    const char* what;
    std::string file;
    std::optional<PictureSize> expected;
};

TEST(PictureHeader, SizesComeFromTheHeaderAloneAndBadHeadersGiveNone) {
    // Several cases sit on a limit. A width of 70000 does not fit in 16 bits, so all four PNG
    // bytes must be read. 0x80000000 is 2147483648, one more than the largest 32-bit int. A
    // restart marker has no length field, so the next marker follows it directly. A segment length
    // of 1 is impossible, since the field itself takes 2.
    const HeaderCase cases[] = {
        {"a PNG", png(800, 480), PictureSize{800, 480}},
        {"a PNG wider than 65535", png(70000, 3), PictureSize{70000, 3}},
        {"a PNG whose first chunk is not IHDR", png(800, 480, "gAMA"), std::nullopt},
        {"a PNG whose IHDR has the wrong length", png(800, 480, "IHDR", 12), std::nullopt},
        {"a PNG with no width", png(0, 480), std::nullopt},
        {"a PNG past the largest int", png(0x80000000L, 1), std::nullopt},
        {"a PNG cut inside its header", png(800, 480).substr(0, 20), std::nullopt},
        {"a baseline JPEG", soi + app0 + frame(0xc0, 640, 360), PictureSize{640, 360}},
        {"a progressive JPEG", soi + app0 + frame(0xc2, 31, 17), PictureSize{31, 17}},
        {"Huffman tables before the frame", soi + huffman + frame(0xc1, 12, 34), PictureSize{12, 34}},
        {"fill bytes before a marker", soi + bytes({0xff, 0xff}) + frame(0xc0, 5, 6), PictureSize{5, 6}},
        {"a restart marker standing alone", soi + bytes({0xff, 0xd0}) + frame(0xc0, 5, 6), PictureSize{5, 6}},
        {"a JPEG whose scan starts before any frame", soi + app0 + scan, std::nullopt},
        {"a JPEG that ends before its frame", soi + app0, std::nullopt},
        {"a JPEG with a zero height", soi + frame(0xc0, 640, 0), std::nullopt},
        {"a JPEG segment shorter than its length field", soi + bytes({0xff, 0xe0, 0, 1}), std::nullopt},
        {"a JPEG with garbage where a marker belongs", soi + "xx" + frame(0xc0, 5, 6), std::nullopt},
        {"a GIF", "GIF89a" + std::string(20, '\x01'), std::nullopt},
        {"an SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>", std::nullopt},
        {"an empty file", "", std::nullopt},
    };
    for (const HeaderCase& c : cases) {
        std::istringstream in(c.file);
        EXPECT_EQ(pictureSizeFromHeader(in), c.expected) << c.what;
    }
}

TEST(PictureHeader, AMissingFileHasNoSize) {
    // Uses the overload that takes a path; a file that cannot be opened gives the same empty
    // result as a bad header.
    EXPECT_EQ(pictureSizeFromHeader(std::filesystem::path("/no/such/folder/picture.png")), std::nullopt);
}

}  // namespace
}  // namespace tessera
