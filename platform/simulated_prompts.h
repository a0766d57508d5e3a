#pragma once

#include "platform/ads/simulated_ads.h"
#include "platform/services.h"

namespace tessera {

// The simulated ad service and rating prompt, drawn above the stage as
// overlays; the rating prompt opens its links through services.links, which
// must be set first.
void addSimulatedPrompts(Services& services, Runtime& runtime, SimulatedAdsConfig ads = {});

}  // namespace tessera
