/*
 * Checks that library functions are bound at run time as a whole table, and that the program loads
 * its drawing libraries late. A table's bindEach pairs each symbol name with the pointer to fill,
 * and openFunctions gives back a table or nothing. The last test runs the program as a process of
 * its own and searches the loader's trace for library names.
 */
#include "platform/shared_library.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace tessera {
namespace {

struct StringFunctions {
    decltype(&std::strlen) length = nullptr;
    int (*compare)(const char*, const char*) = nullptr;

    template <class Bind>
    void bindEach(Bind& bind) {
        bind("strlen", length);
        bind("strcmp", compare);
    }
};

struct WithAMissingFunction {
    decltype(&std::strlen) length = nullptr;
    decltype(&std::strlen) missing = nullptr;

    template <class Bind>
    void bindEach(Bind& bind) {
        bind("strlen", length);
        bind("tessera_no_such_function", missing);
    }
};

TEST(SharedLibrary, ATableIsBoundWholeOrNotAtAllWithOneLineSayingWhy) {
    const auto found = openFunctions<StringFunctions>("libc.so.6");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->length("four"), 4u);

    ::testing::internal::CaptureStderr();
    // strlen exists in this library, yet the one missing name is enough to refuse the table.
    EXPECT_FALSE(openFunctions<WithAMissingFunction>("libc.so.6"));
    EXPECT_FALSE(openFunctions<StringFunctions>("libtessera-missing.so.0"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot load libc.so.6 ("), std::string::npos) << log;
    EXPECT_NE(log.find("tessera_no_such_function"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot load libtessera-missing.so.0 ("), std::string::npos) << log;
}

// SDL and its image, font and sound libraries load when something is first drawn
// or played: a headless play script loads none of them, a screenshot the three it
// draws with.
TEST(SharedLibrary, AHeadlessRunLoadsSdlsLibrariesOnlyForWhatItDraws) {
    const testing_support::TempDir dir;
    const auto script = dir.path() / "short.play";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program reads it.
    std::ofstream(script) << "wait 33ms\n";
    const auto loaded = [](const std::string& log, const char* library) {
        return log.find(std::string("file=") + library) != std::string::npos;
    };
    const auto [played, playLog] =
        testing_support::runBinary("--headless --script " + script.string(), "LD_DEBUG=files");
    // Checked first, because a run that failed early would also show no libraries loaded.
    ASSERT_EQ(played, 0) << playLog;
    EXPECT_FALSE(loaded(playLog, "libSDL2-2.0"));
    EXPECT_FALSE(loaded(playLog, "libSDL2_image"));
    EXPECT_FALSE(loaded(playLog, "libSDL2_ttf"));
    EXPECT_FALSE(loaded(playLog, "libSDL2_mixer"));

    const auto [shot, shotLog] =
        testing_support::runBinary("--headless --screenshot " + (dir.path() / "title.png").string(), "LD_DEBUG=files");
    ASSERT_EQ(shot, 0) << shotLog;
    EXPECT_TRUE(loaded(shotLog, "libSDL2-2.0"));
    EXPECT_TRUE(loaded(shotLog, "libSDL2_image"));
    EXPECT_TRUE(loaded(shotLog, "libSDL2_ttf"));
    EXPECT_FALSE(loaded(shotLog, "libSDL2_mixer"));
}

}  // namespace
}  // namespace tessera
