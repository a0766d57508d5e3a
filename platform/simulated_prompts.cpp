/*
 * Builds the simulated ad and rating services, which also serve as overlays.
 */
#include "platform/simulated_prompts.h"

#include "platform/rating/simulated_rating.h"
#include "platform/runtime.h"

namespace tessera {

void addSimulatedPrompts(Services& services, Runtime& runtime, SimulatedAdsConfig config) {
    // The rating callback keeps this raw pointer, so the opener must outlive it.
    LinkOpener* opener = services.links.get();
    auto ads = std::make_unique<SimulatedAds>(runtime.clock(), runtime.events(), config);
    auto rating = std::make_unique<SimulatedRating>(runtime.events(), [opener](const std::string& url) {
        if (opener) opener->open(url);
    });
    // Taken before the moves below empty both pointers; rating lies topmost.
    services.overlays = {ads.get(), rating.get()};
    services.ads = std::move(ads);
    services.rating = std::move(rating);
}

}  // namespace tessera
