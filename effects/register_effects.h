#pragma once

#include "effects/snow_effect.h"

#include <string>
#include <vector>

namespace tessera {

class ClipRegistry;
class PictureLoader;

// How a placed snow effect is configured: what the authoring tool would set on it.
struct SnowSetup {
    std::string symbol;  // the placed symbol it is bound to
    int numOfFlakes = 1000;
    double blurCoeff = 0.4;
    double transitionDuration = 2;
    std::vector<std::string> flakeSamples;
    double wind = 0;
    double gravity = 0.4;
    std::string backgroundList;  // XML, see parseBackgroundList; empty for snow alone
};

// The authored snow effects of the game's screens.
const std::vector<SnowSetup>& authoredSnow();

// Applies a setup the way the authored screen does: settings between the
// inspector switch's true and false, then the background list.
void applySetup(SnowEffect& snow, const SnowSetup& setup);

// Binds every authored effect to its symbol. Without a picture loader the
// effects show no background pictures.
void registerEffects(ClipRegistry& registry, PictureLoader* pictures);

}  // namespace tessera
