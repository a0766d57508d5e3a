#pragma once

#include "ads/game_config.h"
#include "platform/services.h"
#include "shell/game_play.h"
#include "state/my_var.h"

namespace tessera {

// What the game's clips reach besides the tree: the services, the record and
// the build's configuration. One per game; clips get it through the main timeline.
struct GameContext {
    Services& services;
    MyVar& myVar;
    const GameConfig& config;
    GamePlay& play;  // what the clips and parts are handed
};

}  // namespace tessera
