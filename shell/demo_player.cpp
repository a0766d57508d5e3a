/*
 * Feeds a parsed script to a running game, a stretch at a time. Each `step` runs lines until one
 * sets `dueAt_` ahead or the script ends, and `next_` moves on only when `runLine` reports the
 * line done. Touches go through the driver to the game's own press and release, so overlays get
 * them first.
 */
#include "shell/demo_player.h"

#include "platform/runtime.h"
#include "shell/game.h"

#include <iostream>

namespace tessera {

ParsedScript parseDemoScript(std::string_view text) {
    // The first parse gathers the command names and the second takes them as known, so a test-only
    // command is no error here.
    std::set<std::string, std::less<>> others;
    for (const ScriptLine& line : parsePlayScript(text).lines) others.insert(line.command);
    return parsePlayScript(text, others);
}

DemoPlayer::DemoPlayer(Game& game, ParsedScript script)
    : game_(game), script_(std::move(script)), driver_(game.runtime()) {
    driver_.setFingers({[this](Point p) { game_.press(p); }, [this](Point p) { game_.release(p); }});
    dueAt_ = game.runtime().now();
}

void DemoPlayer::step() {
    const std::int64_t now = game_.runtime().now();
    while (!ended_ && now >= dueAt_) {
        if (next_ >= script_.lines.size() || onFinalScreen()) {
            ended_ = true;
            return;
        }
        if (!runLine(script_.lines[next_], now)) return;
        ++next_;
    }
}

bool DemoPlayer::onFinalScreen() {
    const Clip* root = driver_.root();
    return root && root->currentLabel() == "finalpages";
}

// False while the line waits for its moment.
bool DemoPlayer::runLine(const ScriptLine& line, std::int64_t now) {
    const bool touch = line.command == "tap" || line.command == "press" || line.command == "release";
    // A touch line is visited twice: reached at 1000, it sets `dueAt_` to 1350 and keeps its
    // place, then touches on the first step from 1350 on.
    if (touch && !pausedForTap_) {
        pausedForTap_ = true;
        dueAt_ = now + pauseBeforeTapMs;
        return false;
    }
    pausedForTap_ = false;
    std::string error;
    bool touched = true;
    if (line.command == "wait") {
        dueAt_ = now + parseDuration(line.argument).value_or(0);
    } else if (line.command == "tap") {
        touched = driver_.tap(line.argument, error);
    } else if (line.command == "press") {
        touched = driver_.press(line.argument, error);
    } else if (line.command == "release") {
        touched = driver_.release(line.argument, error);
    }
    if (!touched) {
        misses_.push_back("line " + std::to_string(line.number) + ": " + error);
        std::cerr << "tessera: demo " << misses_.back() << "\n";
    }
    return true;
}

}  // namespace tessera
