// The game on the real store, killed with SIGKILL at random moments while it
// saves over and over: every store is whole afterwards and holds the save the
// game last reported as done, or the one after it.

#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/lifecycle/fake_lifecycle.h"
#include "platform/script/headless_driver.h"
#include "platform/store/sqlite_store.h"
#include "shell/game.h"
#include "shell/main_timeline.h"
#include "tests/support/piped_child.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace tessera {
namespace {

constexpr std::int64_t kSplashMs = 13000;
constexpr int kPointsPerSave = 7;

const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

// Rounds in CTest; TESSERA_KILL_ROUNDS asks for more (docs/probes.md).
int rounds() {
    const char* asked = std::getenv("TESSERA_KILL_ROUNDS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 4;
}

// The child: play starts in room 1, then each save is the game's own, on
// deactivation, of a clock and score that tell the saves apart. After each
// save returns it writes the save's number to `done`.
[[noreturn]] void saveForever(const std::filesystem::path& dir, int done) {
    FakeServiceHandles fakes;
    FakeServiceOptions options;
    options.dataDir = dir;
    Game game(gameLibrary(), "Ads", fakeServices(&fakes, options));
    game.start();
    HeadlessDriver driver(game.runtime());
    driver.wait(kSplashMs);
    std::string error;
    if (!driver.tap("play_btn", error) || !driver.tap("next_btn", error)) _exit(3);
    MainTimeline& main = mainTimeline(*driver.root());
    for (std::int32_t save = 1;; ++save) {
        main.play.timerunss = save;
        main.play.score = save * kPointsPerSave;
        main.myVar.stick_taken = save % 2 == 1;
        fakes.lifecycle->raiseDeactivate();
        fakes.lifecycle->raiseActivate();
        if (write(done, &save, sizeof save) != sizeof save) _exit(2);
    }
}

struct Killed {
    std::int32_t lastReported = 0;
};

Killed runAndKill(const std::filesystem::path& dir, std::chrono::microseconds after) {
    const auto child = testing_support::startPipedChild([&](int toParent) -> int { saveForever(dir, toParent); });
    Killed killed;
    std::int32_t save = 0;
    // The first save is the moment the clock starts: the game has started by then.
    if (read(child.fromChild, &save, sizeof save) == sizeof save) killed.lastReported = save;
    std::this_thread::sleep_for(after);
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    while (read(child.fromChild, &save, sizeof save) == sizeof save) killed.lastReported = save;
    close(child.fromChild);
    return killed;
}

bool anyFileKeptAside(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".bad-") != std::string::npos) return true;
    }
    return false;
}

TEST(GameKilledWhileSaving, EveryStoreIsWholeAndHoldsTheLastReportedSaveOrTheNext) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random{seed};
    std::uniform_int_distribution<int> delayUs{0, 40000};
    for (int round = 0; round < rounds(); ++round) {
        const testing_support::TempDir dir;
        const Killed killed = runAndKill(dir.path(), std::chrono::microseconds(delayUs(random)));
        ASSERT_GE(killed.lastReported, 1) << "round " << round << ": the game never saved";

        ::testing::internal::CaptureStderr();
        const SqliteStore reopened{dir.path(), "tessera"};
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(said.empty()) << "round " << round << ": " << said;
        EXPECT_FALSE(anyFileKeptAside(dir.path())) << "round " << round;
        const auto clock = reopened.read("timerunss");
        const auto score = reopened.read("score");
        const auto flag = reopened.read("stick_taken");
        ASSERT_TRUE(clock && score && flag) << "round " << round;
        const std::int32_t save = std::get<std::int32_t>(*clock);
        EXPECT_TRUE(save == killed.lastReported || save == killed.lastReported + 1)
            << "round " << round << ": holds save " << save << ", last reported " << killed.lastReported;
        EXPECT_EQ(std::get<std::int32_t>(*score), save * kPointsPerSave) << "round " << round << ": a mixed save";
        EXPECT_EQ(std::get<bool>(*flag), save % 2 == 1) << "round " << round << ": a mixed save";
        EXPECT_EQ(reopened.read("lastFrame"), StoreValue{std::int32_t{4}}) << "round " << round;
    }
}

}  // namespace
}  // namespace tessera
