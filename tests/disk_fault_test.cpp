// The data folder full, or not writable: the saved game can still be continued,
// play goes on while saves fail, and the disk keeps the last good save.

#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/lifecycle/fake_lifecycle.h"
#include "platform/script/headless_driver.h"
#include "platform/store/sqlite_store.h"
#include "shell/game.h"
#include "shell/main_timeline.h"
#include "state/saved_game.h"
#include "tests/support/piped_child.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace tessera {
namespace {

constexpr std::int64_t kSplashMs = 13000;
constexpr std::int32_t kSavedClock = 65;

const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

// One run of the game on the real store in `dir`.
struct DiskRun {
    explicit DiskRun(const std::filesystem::path& dir) {
        FakeServiceOptions options;
        options.dataDir = dir;
        game = std::make_unique<Game>(gameLibrary(), "Ads", fakeServices(&fakes, options));
        game->start();
        driver = std::make_unique<HeadlessDriver>(game->runtime());
        driver->wait(kSplashMs);
    }
    MainTimeline& main() { return mainTimeline(*driver->root()); }
    bool tap(std::string_view path) {
        std::string error;
        return driver->tap(path, error);
    }

    FakeServiceHandles fakes;
    std::unique_ptr<Game> game;
    std::unique_ptr<HeadlessDriver> driver;
};

void saveAGoodGame(const std::filesystem::path& dir) {
    DiskRun run(dir);
    ASSERT_TRUE(run.tap("play_btn") && run.tap("next_btn"));
    run.main().play.timerunss = kSavedClock;
    run.main().myVar.stick_taken = true;
    run.fakes.lifecycle->raiseDeactivate();
}

// In the child, under the fault: what went wrong, as its exit status.
enum Outcome { fine = 0, noContinue = 10, notLoaded, saveWorked, playStopped };

int continueAndPlayOn(const std::filesystem::path& dir) {
    DiskRun run(dir);
    if (!run.tap("loadbtn") || run.main().currentLabel() != "main") return noContinue;
    if (run.main().play.timerunss != kSavedClock || !run.main().myVar.stick_taken) return notLoaded;
    run.main().myVar.hammer_taken = true;
    for (int save = 0; save < 3; ++save) {
        run.fakes.lifecycle->raiseDeactivate();
        run.fakes.lifecycle->raiseActivate();
    }
    if (saveFun(run.main().myVar, run.main().play).ok()) return saveWorked;
    run.driver->wait(3000);
    if (run.main().play.timerunss < kSavedClock + 2 || !run.tap("Right_btn") || run.main().currentLabel() != "f1") {
        return playStopped;
    }
    return fine;
}

// Runs the game in a child process under `fault`; its exit status, and what it
// said on stderr (through a pipe, which a file-size limit does not stop).
std::pair<int, std::string> underFault(const std::filesystem::path& dir, const std::function<void()>& fault) {
    const auto child = testing_support::startPipedChild([&](int toParent) {
        dup2(toParent, 2);
        fault();
        return continueAndPlayOn(dir);
    });
    std::string said;
    char buffer[256];
    for (ssize_t got = 0; (got = read(child.fromChild, buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(child.fromChild);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

void expectTheGoodSaveOnDisk(const std::filesystem::path& dir) {
    ::testing::internal::CaptureStderr();
    const SqliteStore store{dir, "tessera"};
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.read("timerunss"), StoreValue{kSavedClock});
    EXPECT_EQ(store.read("stick_taken"), StoreValue{true});
    EXPECT_EQ(store.read("hammer_taken"), StoreValue{false});
}

TEST(DiskFull, TheSavedGameContinuesAndPlayGoesOnWhileSavesFail) {
    const testing_support::TempDir folder;
    const std::filesystem::path dir = folder.path() / "data";
    saveAGoodGame(dir);
    const auto [status, said] = underFault(dir, [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
    });
    EXPECT_EQ(status, fine) << said;
    EXPECT_NE(said.find("saving is off"), std::string::npos) << said;
    expectTheGoodSaveOnDisk(dir);
}

TEST(DiskReadOnly, TheSavedGameContinuesAndPlayGoesOnWhileSavesFail) {
    const testing_support::TempDir folder;
    const std::filesystem::path dir = folder.path() / "data";
    saveAGoodGame(dir);
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    const auto [status, said] = underFault(dir, [&] {
        // As root, permissions do not stop writes: the child gives that up first.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
        chmod(dir.c_str(), 0555);
    });
    if (status == 4) GTEST_SKIP() << "cannot drop root";
    EXPECT_EQ(status, fine) << said;
    EXPECT_NE(said.find("saving is off"), std::string::npos) << said;
    chmod(dir.c_str(), 0755);
    expectTheGoodSaveOnDisk(dir);
}

}  // namespace
}  // namespace tessera
