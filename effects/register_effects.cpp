/*
 * Holds the authored snow settings and binds each to its symbol, so that making such a clip builds
 * a SnowEffect, applies its setup and hands it back. The bound factories run long after
 * registerEffects has returned, and what they refer to must still exist then.
 */
#include "effects/register_effects.h"

#include "platform/clip_registry.h"

#include <memory>
#include <random>

namespace tessera {

const std::vector<SnowSetup>& authoredSnow() {
    static const std::vector<SnowSetup> setups = {
        {.symbol = "TitleSnow",
         .numOfFlakes = 1000,
         .blurCoeff = 0.4,
         .transitionDuration = 2,
         .flakeSamples = {"SnowFlakeRound", "SnowFlakeStar", "SnowFlakeRound"},
         .wind = 0.1,
         .gravity = 0.4,
         .backgroundList = R"(
            <picture url="pictures/snow/dawn.png" duration="12" wind="0.15" gravity="0.4"/>
            <picture url="pictures/snow/dusk.png" duration="12" wind="-0.25" gravity="0.5"/>
            <picture url="pictures/snow/night.png" duration="15" wind="0.05" gravity="0.3"/>)"},
    };
    return setups;
}

void applySetup(SnowEffect& snow, const SnowSetup& setup) {
    snow.setComponentInspectorSetting(true);
    snow.setNumOfFlakes(setup.numOfFlakes);
    snow.setBlurCoeff(setup.blurCoeff);
    snow.setTransitionDuration(setup.transitionDuration);
    snow.setFlakeSamples(setup.flakeSamples);
    snow.setWind(setup.wind);
    snow.setGravity(setup.gravity);
    snow.setComponentInspectorSetting(false);
    if (!setup.backgroundList.empty()) snow.load(setup.backgroundList);
}

void registerEffects(ClipRegistry& registry, PictureLoader* pictures) {
    for (const SnowSetup& setup : authoredSnow()) {
        // The setup can be captured by reference because authoredSnow keeps its list in a static.
        // The picture loader is a plain pointer, so it must outlive the use of these factories.
        registry.bind(setup.symbol, [&setup, pictures](const ClipInit& init) {
            // The random_device value is drawn for each clip made, not once per binding.
            auto snow = std::make_shared<SnowEffect>(init, SnowServices{pictures, std::random_device{}()});
            applySetup(*snow, setup);
            return snow;
        });
    }
}

}  // namespace tessera
