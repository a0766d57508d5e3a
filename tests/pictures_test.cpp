/*
 * Checks that picture requests are answered later, through an event queue, and not inside load().
 * The fixture writes real PNG and JPEG files into a temporary folder of its own, asks
 * SdlPictureLoader for them under different spellings of the source, and then calls
 * events.deliver() to run the callbacks. Unusable sources take the same path and must end in the
 * failure callback. Two further tests need no picture files: one scripts answers for FakePictures,
 * the other looks up a symbol's picture in a library built in memory.
 */
#include "platform/pictures/fake_pictures.h"
#include "platform/pictures/sdl_picture_loader.h"
#include "platform/pictures/symbol_picture.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace tessera {
namespace {

namespace fs = std::filesystem;

enum class Format { png, jpeg };

// Writes a picture of the given size; false when SDL2_image cannot write it.
bool writePicture(const fs::path& path, int width, int height, Format format) {
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    const int result =
        format == Format::png ? IMG_SavePNG(surface, path.c_str()) : IMG_SaveJPG(surface, path.c_str(), 90);
    // The surface is freed before the result is looked at, so a failed save does not leak it.
    SDL_FreeSurface(surface);
    return result == 0;
}

class PicturesTest : public ::testing::Test {
protected:
    PicturesTest() { fs::create_directories(folder); }
    ~PicturesTest() override {
        // The overload with an error code reports a failed removal there and does not throw; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Counts instead of flags, so a callback that runs twice is noticed as well as one that never
    // runs.
    struct Answer {
        int loaded = 0;
        int failed = 0;
        Picture picture;
        std::string reason;
    };

    Answer loadAndDeliver(const std::string& source) {
        Answer answer;
        // The returned request is dropped at once. The tests still expect an answer, so letting go
        // of a request does not cancel it; only cancel() does.
        loader.load(
            source,
            [&](const Picture& picture) {
                ++answer.loaded;
                answer.picture = picture;
            },
            [&](const std::string& reason) {
                ++answer.failed;
                answer.reason = reason;
            });
        // Checked before deliver(), when both counts must still be 0. The callbacks refer to the
        // local answer, so they have to run before this method returns.
        EXPECT_EQ(answer.loaded + answer.failed, 0) << "answered inside load()";
        events.deliver();
        return answer;
    }

    // A space in the name, so file URLs need their escapes.
    static fs::path testFolder() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test contains a slash, as in
        // LoadsWithItsSizeThroughTheQueue/pngPath, which would otherwise be taken as a subfolder.
        // The process id keeps test programs running side by side apart.
        std::replace(name.begin(), name.end(), '/', '_');
        return fs::temp_directory_path() / ("tessera pictures " + std::to_string(::getpid()) + " " + name);
    }

    // Declared before the loader because the loader is built from both the folder and the queue.
    // The folder itself is created only afterwards, in the constructor's body.
    const fs::path folder = testFolder();
    EventQueue events;
    SdlPictureLoader loader{events, folder};
};

struct SourceCase {
    std::string name;
    Format format;
    std::string file;
    // A function and not a finished string, because the folder is known only once the test runs.
    // The lambdas in the table capture nothing, so they convert to this plain pointer.
    std::string (*source)(const fs::path& folder, const std::string& file);
};

class PictureSources : public PicturesTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(PictureSources, LoadsWithItsSizeThroughTheQueue) {
    const SourceCase& sample = GetParam();
    // 7 by 5 and not a square, so a swapped width and height would be noticed.
    ASSERT_TRUE(writePicture(folder / sample.file, 7, 5, sample.format)) << IMG_GetError();
    const Answer answer = loadAndDeliver(sample.source(folder, sample.file));
    ASSERT_EQ(answer.loaded, 1) << answer.reason;
    EXPECT_EQ(answer.failed, 0);
    // Whatever form the source had, the answer carries the plain file path, with the base folder
    // added and the URL escapes undone.
    EXPECT_EQ(answer.picture.path, folder / sample.file);
    EXPECT_EQ(answer.picture.width, 7);
    EXPECT_EQ(answer.picture.height, 5);
}

std::string escapedSpaces(const std::string& text) {
    std::string out;
    // Only spaces are escaped: "snow scene.png" becomes "snow%20scene.png". Other special
    // characters in the temporary path would pass through unchanged.
    for (const char c : text) out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PictureSources,
    ::testing::Values(SourceCase{"pngPath", Format::png, "room.png",
                                 [](const fs::path& f, const std::string& n) { return (f / n).string(); }},
                      SourceCase{"jpegPath", Format::jpeg, "room.jpg",
                                 [](const fs::path& f, const std::string& n) { return (f / n).string(); }},
                      SourceCase{"relativeToBase", Format::png, "room.png",
                                 [](const fs::path&, const std::string& n) { return "./" + n; }},
                      SourceCase{"fileUrl", Format::png, "snow scene.png",
                                 [](const fs::path& f, const std::string& n) {
                                     // The path starts with a slash, so the URL gets three slashes
                                     // in a row, which means that the host is empty.
                                     return "file://" + escapedSpaces((f / n).string());
                                 }},
                      SourceCase{"fileUrlLocalhost", Format::png, "room.png",
                                 [](const fs::path& f, const std::string& n) {
                                     // The same kind of URL with the host spelled out; localhost
                                     // has to be accepted as this machine.
                                     return "file://localhost" + escapedSpaces((f / n).string());
                                 }}),
    [](const auto& info) { return info.param.name; });

class PictureFailures : public PicturesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PictureFailures, FailThroughTheQueue) {
    // Leaves a file of zero bytes, so "empty.png" fails because of its content and not because it
    // is missing. The other sources do not use it.
    std::ofstream(folder / "empty.png").flush();
    const Answer answer = loadAndDeliver(GetParam());
    EXPECT_EQ(answer.loaded, 0);
    EXPECT_EQ(answer.failed, 1);
    EXPECT_FALSE(answer.reason.empty());
}

// The sources fail for different reasons: no such file, no content, a scheme that is not for local
// files, a host other than this machine, an escape cut off after one digit, and no source at all.
// Each must still give exactly one failure with a reason.
INSTANTIATE_TEST_SUITE_P(Sources, PictureFailures,
                         ::testing::Values("missing.png", "/no/such/folder/room.png", "empty.png",
                                           "http://example.com/room.png", "https://example.com/room.png",
                                           "data:image/png;base64,AAAA", "file://otherhost/room.png",
                                           "file:///broken%2", ""));

TEST_F(PicturesTest, CancelledRequestCallsNothing) {
    ASSERT_TRUE(writePicture(folder / "room.png", 3, 3, Format::png));
    int calls = 0;
    // Both callbacks add to the same counter, so 0 at the end rules out a failure report as well
    // as a picture.
    PictureRequest request = loader.load((folder / "room.png").string(), [&](const Picture&) { ++calls; },
                                         [&](const std::string&) { ++calls; });
    EXPECT_TRUE(request.pending());
    request.cancel();
    // Delivery comes after the cancel, so an answer still waiting in the queue would show up in
    // the counter.
    events.deliver();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request.pending());
}

TEST(FakePictures, AnswersAsScriptedThroughTheQueueAndRecordsRequests) {
    EventQueue events;
    FakePictures fake(events);
    // Only a.png gets a script. The fake answers b.png, which has none, with a failure.
    fake.script("a.png", {"/assets/a.png", 10, 20});
    std::vector<std::string> seen;
    for (const std::string source : {"a.png", "b.png"})
        fake.load(
            source, [&](const Picture& p) { seen.push_back("loaded " + p.path.string()); },
            [&](const std::string&) { seen.push_back("failed"); });
    EXPECT_TRUE(seen.empty());
    events.deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded /assets/a.png", "failed"}));
    // Requests are recorded whether they succeed or fail, in the order they were made.
    EXPECT_EQ(fake.requests(), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(SymbolPicture, GivesTheFirstPictureLookOfTheSymbol) {
    Library library;
    library.setAssetsRoot("/assets");
    const auto look = [](Shape shape, std::string picture) {
        Look made;
        made.shape = shape;
        made.picture = std::move(picture);
        return made;
    };
    Symbol flake;
    flake.name = "FlakeSample";
    // The ellipse has a picture name too and comes first, so it is passed over for its shape. Of
    // the two looks that are pictures, the earlier one wins.
    flake.looks = {look(Shape::ellipse, "ignored.png"), look(Shape::picture, "pictures/flake.png"),
                   look(Shape::picture, "pictures/second.png")};
    Symbol drawn;
    drawn.name = "DrawnFlake";
    drawn.looks = {look(Shape::ellipse, "")};
    ASSERT_TRUE(library.add(flake));
    ASSERT_TRUE(library.add(drawn));

    // The result is the look's picture joined to the library's assets root, not the bare name.
    EXPECT_EQ(symbolPicturePath(library, "FlakeSample"), fs::path("/assets/pictures/flake.png"));
    // A symbol without a picture look and a name the library does not hold give the same empty
    // result, so a caller cannot tell them apart.
    EXPECT_EQ(symbolPicturePath(library, "DrawnFlake"), std::nullopt);
    EXPECT_EQ(symbolPicturePath(library, "NoSuchSymbol"), std::nullopt);
}

}  // namespace
}  // namespace tessera
