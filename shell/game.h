#pragma once

#include "ads/game_config.h"
#include "platform/clip_registry.h"
#include "platform/runtime.h"
#include "platform/screen_layout.h"
#include "platform/services.h"
#include "shell/game_context.h"
#include "shell/game_play.h"
#include "state/my_var.h"

#include <memory>
#include <string>

namespace tessera {

class Library;

// One game: the bindings of its classes, its runtime, the services it reaches
// the world through, the game state record and the main timeline. Frontends and
// tests create it and drive its runtime.
class Game {
public:
    Game(const Library& library, std::string rootSymbol, const ServiceMaker& makeServices, GameConfig config = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Runtime& runtime() { return runtime_; }
    Services& services() { return services_; }
    MyVar& myVar() { return *myVar_; }
    // What the game hands its clips; tests bind their own clips with it.
    PlayContext& playContext() { return play_; }
    const ClipRegistry& registry() const { return registry_; }
    // Bindings added here apply to every clip made from now on (tests add their own).
    ClipRegistry& registry() { return registry_; }

    // Shows the main timeline; its frame 1 runs.
    void start();

    // The stage with the banner strip below it.
    ScreenLayout screen() const;

    // Touch input from a frontend, in screen units: overlays come first.
    void press(Point p);
    void move(Point p) { runtime_.move(p); }
    void release(Point p);
    // The frame to draw, in screen units: the stage, the empty strip, then the
    // overlays (the banner in the strip among them).
    DrawList drawList() const;
    // The same into a list kept by the caller, cleared first: a frontend that
    // draws every frame keeps its list's room instead of growing a new one.
    void drawInto(DrawList& list) const;
    // The art of the room views one step from the room shown, or of the first
    // room screen from the other screens, as the library places it: what a
    // frontend draws ahead so that entering a room does not wait for its pictures.
    void upcomingInto(DrawList& list) const;

private:
    void registerClasses();

    GameConfig config_;
    ClipRegistry registry_;
    Runtime runtime_;
    Services services_;
    std::unique_ptr<MyVar> myVar_;
    GamePlay play_;
    GameContext context_;
    std::string rootSymbol_;
    bool overlayHasFinger_ = false;
};

}  // namespace tessera
