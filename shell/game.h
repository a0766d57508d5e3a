#pragma once

#include "platform/clip_registry.h"
#include "platform/runtime.h"

#include <string>

namespace tessera {

class Library;
class ScriptRunner;

// One game: the bindings of its classes, its runtime and the main timeline.
// Frontends and tests create it and drive its runtime.
class Game {
public:
    Game(const Library& library, std::string rootSymbol);

    Runtime& runtime() { return runtime_; }
    const ClipRegistry& registry() const { return registry_; }

    // Shows the main timeline; its frame 1 runs.
    void start();
    // The play-script subjects and commands that read and poke this game.
    void extendScripts(ScriptRunner& runner);

private:
    ClipRegistry registry_;
    Runtime runtime_;
    std::string rootSymbol_;
};

}  // namespace tessera
