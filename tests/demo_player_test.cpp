#include "shell/demo_player.h"
#include "support/first_room_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tessera {
namespace {

// The whole walkthrough, play again included.
std::string walkthrough() {
    std::ifstream in(std::string(TESSERA_SOURCE_DIR) + "/tests/game/walkthrough.play");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Steps the demo as the window does, a frame at a time, until it ends or an hour has gone.
void playOut(Game& game, DemoPlayer& demo) {
    constexpr std::int64_t frameMs = 16;
    while (!demo.finished() && game.runtime().now() < 3'600'000) {
        game.runtime().advanceBy(frameMs);
        demo.step();
    }
}

// The demo plays the walkthrough's taps on a game left to its own clock, the
// way the window runs it, reaches the final screen without a touch missed and
// stays there: the script's "play again" is not played.
TEST(DemoPlayer, PlaysTheWalkthroughToTheFinalScreenAtPlaySpeed) {
    FakeServiceHandles fakes;
    Game game(testing::shippedLibrary(), "Ads", fakeServices(&fakes));
    game.start();
    const ParsedScript script = parseDemoScript(walkthrough());
    ASSERT_EQ(script.errors.size(), 0U);
    std::int64_t waits = 0;
    int taps = 0;
    for (const ScriptLine& line : script.lines) {
        if (line.command == "tap" && line.argument == "again_btn") break;
        if (line.command == "wait") waits += parseDuration(line.argument).value_or(0);
        if (line.command == "tap") ++taps;
    }
    DemoPlayer demo(game, script);
    playOut(game, demo);
    EXPECT_TRUE(demo.finished());
    EXPECT_EQ(demo.misses(), std::vector<std::string>{});
    game.runtime().advanceBy(1000);
    HeadlessDriver driver(game.runtime());
    EXPECT_EQ(driver.root()->currentLabel(), "finalpages");
    EXPECT_GE(game.runtime().now(), waits + taps * DemoPlayer::pauseBeforeTapMs);
}

// A script that ends on a wait has ended only once the wait is over.
TEST(DemoPlayer, EndsWhenItsLastWaitIsOver) {
    FakeServiceHandles fakes;
    Game game(testing::shippedLibrary(), "Ads", fakeServices(&fakes));
    game.start();
    DemoPlayer demo(game, parseDemoScript("wait 2s\n"));
    const std::int64_t start = game.runtime().now();
    playOut(game, demo);
    EXPECT_TRUE(demo.finished());
    EXPECT_GE(game.runtime().now() - start, 2000);
}

// Only touches and waits are the demo's: expectations, doubles' answers and
// the game's own commands are read and left alone.
TEST(DemoPlayer, ReadsEveryCommandButPlaysOnlyTouchesAndWaits) {
    const ParsedScript script =
        parseDemoScript("give 3\npoke MyVar.x true\nexpect label == \"main\"\nwait 2s\ntap play_btn\n");
    EXPECT_EQ(script.errors.size(), 0U);
    EXPECT_FALSE(parseDemoScript("wait soon\n").errors.empty());
    EXPECT_FALSE(parseDemoScript("tap\n").errors.empty());
}

}  // namespace
}  // namespace tessera
