#pragma once

#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/script/headless_driver.h"
#include "shell/game.h"
#include "shell/main_timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tessera::testing {

// The library the game ships with, loaded once per test process.
inline const Library& shippedLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

// A new game in its first room, past the splash, the title and the instructions.
class FirstRoomGame : public ::testing::Test {
protected:
    FirstRoomGame() : game(shippedLibrary(), "Ads", fakeServices(&fakes)), driver(game.runtime()) {
        game.start();
        driver.wait(13000);
        tapOrFail("play_btn");
        tapOrFail("next_btn");
    }

    void tapOrFail(std::string_view path) {
        std::string error;
        ASSERT_TRUE(driver.tap(path, error)) << error;
    }
    MainTimeline& main() { return dynamic_cast<MainTimeline&>(*driver.root()); }

    FakeServiceHandles fakes;
    Game game;
    HeadlessDriver driver;
};

}  // namespace tessera::testing
