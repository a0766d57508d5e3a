#pragma once

#include "platform/clip_registry.h"
#include "platform/runtime.h"
#include "platform/services.h"

#include <string>

namespace tessera {

class Library;
class ScriptRunner;

// One game: the bindings of its classes, its runtime, the services it reaches
// the world through, and the main timeline. Frontends and tests create it and
// drive its runtime.
class Game {
public:
    Game(const Library& library, std::string rootSymbol, const ServiceMaker& makeServices);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Runtime& runtime() { return runtime_; }
    Services& services() { return services_; }
    const ClipRegistry& registry() const { return registry_; }

    // Shows the main timeline; its frame 1 runs.
    void start();
    // The play-script subjects and commands that read and poke this game.
    void extendScripts(ScriptRunner& runner);

    // Touch input from a frontend: overlays above the stage come first.
    void press(Point p);
    void move(Point p) { runtime_.move(p); }
    void release(Point p);
    // The frame to draw: the stage, then the overlays.
    DrawList drawList() const;

private:
    ClipRegistry registry_;
    Runtime runtime_;
    Services services_;
    std::string rootSymbol_;
    bool overlayHasFinger_ = false;
};

}  // namespace tessera
