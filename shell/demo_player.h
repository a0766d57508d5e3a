#pragma once

#include "platform/script/headless_driver.h"
#include "platform/script/play_script.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class Game;

// A script as the demo reads it: its taps, presses, releases and waits must be
// well formed; the rest it leaves to the tests.
ParsedScript parseDemoScript(std::string_view text);

// Plays a play script's taps on a running game in real time, for a person to
// watch: each `wait` is waited on the game's clock, and a short pause goes
// before every tap so that the eye can follow. Expectations and the
// test doubles' commands (ad answers, network, restarts) are the script's
// business in tests only; here the window's own services answer.
class DemoPlayer {
public:
    static constexpr std::int64_t pauseBeforeTapMs = 350;

    DemoPlayer(Game& game, ParsedScript script);

    // Runs every command that is due by the game's clock now.
    void step();
    // Once the script's last wait is over, or once the final screen shows: a
    // person watching came to see the escape, not a new game begun.
    bool finished() const { return ended_; }
    // The touches that found nothing to touch, one line each.
    const std::vector<std::string>& misses() const { return misses_; }

private:
    bool runLine(const ScriptLine& line, std::int64_t now);
    bool onFinalScreen();

    Game& game_;
    ParsedScript script_;
    HeadlessDriver driver_;
    std::size_t next_ = 0;
    std::int64_t dueAt_ = 0;
    bool pausedForTap_ = false;
    bool ended_ = false;
    std::vector<std::string> misses_;
};

}  // namespace tessera
