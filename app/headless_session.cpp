/*
 * Owns one game and the fake services under it, building both on first use and again on restart.
 * Settings live in the session, so they outlast any one game: start() hands options_ to the new
 * services and applies the ad settings before the game starts. While a game runs, fill and dismiss
 * also reach its ads at once; arch and unsupported change options_ alone, which is passed on at
 * the next start.
 */
#include "app/headless_session.h"

#include "platform/script/script_runner.h"
#include "platform/store/memory_store.h"
#include "shell/game.h"
#include "shell/main_timeline.h"
#include "shell/shell_script.h"
#include "state/state_script.h"

namespace tessera {

HeadlessSession::HeadlessSession(const Library& library, std::string rootSymbol, std::filesystem::path dataDir)
    : library_(library), rootSymbol_(std::move(rootSymbol)) {
    options_.filePictures = true;
    options_.dataDir = std::move(dataDir);
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::start() {
    game_ = std::make_unique<Game>(library_, rootSymbol_, fakeServices(&fakes_, options_));
    fakes_.ads->setFill(adsFill_);
    fakes_.ads->setDismissOnShow(adsDismiss_);
    game_->start();
}

Game& HeadlessSession::game() {
    if (!game_) start();
    return *game_;
}

const FakeServiceHandles& HeadlessSession::fakes() {
    // Called for its effect: without a start the handles would still be empty.
    game();
    return fakes_;
}

void HeadlessSession::restart() {
    // Taken while the old game's store can still be reached; with no memory store here,
    // options_.disk is left alone.
    if (game_ && fakes_.store) options_.disk = fakes_.store->onDisk();
    // Destroyed first, since assignment alone would build the new game while the old one still
    // held the same data folder.
    game_.reset();
    start();
}

bool HeadlessSession::setAds(std::string_view mode, std::string& error) {
    if (mode == "unsupported") {
        options_.adsSupported = false;
    } else if (mode == "fill" || mode == "nofill") {
        adsFill_ = mode == "fill" ? FakeAds::Fill::fill : FakeAds::Fill::noFill;
        if (game_) fakes_.ads->setFill(adsFill_);
    } else if (mode == "dismiss") {
        adsDismiss_ = true;
        if (game_) fakes_.ads->setDismissOnShow(adsDismiss_);
    } else {
        error = "expected fill, nofill, unsupported or dismiss";
        return false;
    }
    return true;
}

void HeadlessSession::addScripting(ScriptRunner& runner) {
    // Getters, not references: each call finds the current game, even after a restart, and starts
    // one if none is running.
    addStateSubjects(runner, [this]() -> MyVar& { return game().myVar(); });
    addShellSubjects(
        runner, [this]() -> MainTimeline& { return mainTimeline(*game().runtime().stage().root()); },
        [this]() -> const FakeServiceHandles& { return fakes(); });
    runner.addCommand("arch", [this](std::string_view name, std::string& error) {
        if (name.empty()) {
            error = "expected the architecture's name";
            return false;
        }
        options_.architecture = std::string(name);
        return true;
    });
    runner.addCommand("ads", [this](std::string_view mode, std::string& error) { return setAds(mode, error); });
    runner.addCommand("restart", [this](std::string_view argument, std::string& error) {
        if (!argument.empty()) {
            error = "takes nothing after it";
            return false;
        }
        restart();
        return true;
    });
}

}  // namespace tessera
