#pragma once

#include "app/headless_session.h"
#include "first_room_game.h"
#include "platform/script/headless_driver.h"
#include "platform/script/play_script.h"
#include "platform/script/script_runner.h"
#include "shell/game.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace tessera::testing {

// The game as `tessera --headless` plays a script, run one line at a time so
// that a test can look at every state the script passes through.
class ScriptedGame {
public:
    ScriptedGame()
        : session_(shippedLibrary(), "Ads"), driver_([this]() -> Runtime& { return session_.game().runtime(); }) {
        driver_.setFingers(
            {[this](Point p) { session_.game().press(p); }, [this](Point p) { session_.game().release(p); }});
        session_.addScripting(runner_);
    }

    const HeadlessDriver& driver() const { return driver_; }

    // Plays the script at `path` and calls `after` once each line has run.
    // False, with the line and what went wrong, when the script stops.
    bool play(const std::string& path, const std::function<void(const ScriptLine&)>& after, std::string& error) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            error = path + ": cannot be read";
            return false;
        }
        // Only split into lines here: the runner judges each line as it runs it.
        for (const ScriptLine& line : parsePlayScript(text.str()).lines) {
            if (line.command == "wait" && waitStepMs_ > 0) waitInSteps(line, after);
            else if (runner_.run(line.text, path) != ScriptOutcome::passed) {
                error = path + ":" + std::to_string(line.number) + ": " + line.text + ": " + messages_.str();
                return false;
            }
            after(line);
        }
        return true;
    }

    // Waits run in steps of this length, `after` called after each, so that
    // the states within an animation are seen too; 0 runs each wait whole.
    void stepWaits(std::int64_t ms) { waitStepMs_ = ms; }

private:
    void waitInSteps(const ScriptLine& line, const std::function<void(const ScriptLine&)>& after) {
        for (std::int64_t left = parseDuration(line.argument).value_or(0); left > 0; left -= waitStepMs_) {
            driver_.wait(std::min(left, waitStepMs_));
            if (left > waitStepMs_) after(line);
        }
    }

    std::int64_t waitStepMs_ = 0;
    HeadlessSession session_;
    HeadlessDriver driver_;
    std::ostringstream output_;
    std::ostringstream messages_;
    ScriptRunner runner_{driver_, output_, messages_};
};

}  // namespace tessera::testing
