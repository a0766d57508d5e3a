#include "shell/game.h"

#include "effects/register_effects.h"
#include "platform/script/script_runner.h"

namespace tessera {

Game::Game(const Library& library, std::string rootSymbol)
    : runtime_(library, registry_), rootSymbol_(std::move(rootSymbol)) {
    registerEffects(registry_, nullptr);
}

void Game::start() { runtime_.showRoot(rootSymbol_); }

void Game::extendScripts(ScriptRunner&) {}

}  // namespace tessera
