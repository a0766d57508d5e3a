/*
 * Checks when the picture cache reads a file again and when it answers from memory. The cache is
 * given a decoder that counts its calls and returns a blank 2 by 2 surface, so the file's text
 * does not matter, only its presence, size and write time. Each test changes the file and compares
 * the count.
 */
#include "platform/render/picture_cache.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// A cache on a software renderer whose decoder counts the files it reads.
class PictureCacheTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: surface, then the renderer that draws on
    // it, then the cache that uses the renderer. They are destroyed in reverse, so the cache goes
    // while its renderer still exists; keep that order when adding members.
    PictureCacheTest()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(target_.get())),
          cache_(renderer_.get(), [this](const std::string& path) {
              // Counted before the existence check, so a failed attempt is a decode too.
              ++decodes;
              if (!fs::exists(path)) return SurfaceHandle{};
              return SurfaceHandle(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
          }) {}

    void write(const std::string& text) { std::ofstream(file) << text; }

    testing_support::TempDir folder;
    const std::string file = (folder.path() / "dawn.png").string();
    int decodes = 0;

private:
    SurfaceHandle target_;
    RendererHandle renderer_;

protected:
    PictureCache cache_;
};

TEST_F(PictureCacheTest, AFileIsDecodedOnceWhileItStaysTheSame) {
    write("first");
    SDL_Texture* const texture = cache_.find(file);
    ASSERT_NE(texture, nullptr);
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(cache_.find(file), texture);
    EXPECT_EQ(decodes, 1);
}

TEST_F(PictureCacheTest, ANewSizeOrWriteTimeIsDecodedAgain) {
    write("first");
    ASSERT_NE(cache_.find(file), nullptr);
    // The text grows from 5 to 14 bytes, so the change shows even if both writes get the same
    // time.
    write("second, longer");
    ASSERT_NE(cache_.find(file), nullptr);
    EXPECT_EQ(decodes, 2) << "the size changed";
    // Moves the time on by hand, because two quick writes may share a timestamp.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    ASSERT_NE(cache_.find(file), nullptr);
    EXPECT_EQ(decodes, 3) << "the same size written again";
    cache_.find(file);
    EXPECT_EQ(decodes, 3);
}

TEST_F(PictureCacheTest, AMissingFileIsTriedOnceUntilItAppears) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache_.find(file), nullptr);
    EXPECT_EQ(cache_.find(file), nullptr);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "reported";
    // The failure is remembered: the second find() does not call the decoder again.
    EXPECT_EQ(decodes, 1);
    write("now here");
    EXPECT_NE(cache_.find(file), nullptr);
    EXPECT_EQ(decodes, 2);
}

}  // namespace
}  // namespace tessera
