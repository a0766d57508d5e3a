/*
 * Answers requests from the clips and the adverts by passing them to the attached main timeline.
 * With none attached, commands do nothing and queries return false or null, while calls that
 * return a reference into the timeline throw, having nothing to refer to.
 */
#include "shell/game_play.h"

#include "platform/runtime.h"
#include "shell/main_timeline.h"

#include <stdexcept>

namespace tessera {

MainTimeline& GamePlay::main() const {
    if (!main_) throw std::logic_error("no main timeline is showing");
    return *main_;
}

// Compares the root by address: a clip under another root gives false.
bool GamePlay::playsIn(const Clip& clip) const { return main_ && &clip.root() == main_; }

InventoryBar& GamePlay::bar() { return main().inventory; }
IntList& GamePlay::heldItems() { return main().play.array; }

void GamePlay::lockInput() {
    if (main_) main_->DisabledFunc();
}

void GamePlay::unlockInput() {
    if (main_) main_->EnabledFunc();
}

void GamePlay::playSound(std::string_view name) {
    if (main_) main_->clock.playSound(name);
}

Clip* GamePlay::part(std::string_view path) { return main_ ? main_->find(path) : nullptr; }

void GamePlay::showScreen(std::string_view label) {
    if (main_) main_->gotoAndStop(std::string(label));
}

Clock& GamePlay::clock() { return runtime_.clock(); }

bool GamePlay::showing() const { return main_ && !main_->disposed(); }
// Follows the running game, whereas `showing` asks only that a timeline is attached and not
// disposed.
bool GamePlay::playing() const { return main_ && main_->gametimeStart; }

void GamePlay::stopAllSounds() {
    if (main_) main_->clock.stopAllSounds();
}

void GamePlay::startMusic() {
    if (main_) main_->clock.startMusic();
}

void GamePlay::restartCountdown() {
    if (main_) main_->clock.restartCountdownTimer();
}

Advertising& GamePlay::adverts() { return main().adverts; }
Walkthrough& GamePlay::walkthrough() { return main().walkthrough; }

}  // namespace tessera
