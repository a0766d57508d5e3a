#pragma once

namespace tessera {

class AdsContext;
class ClipRegistry;

// Binds the ads side's clips (countdown holder and animation, the holder's
// interstitial clip, the walkthrough offer) to their symbols.
void registerAdsClips(ClipRegistry& registry, AdsContext& ads);

}  // namespace tessera
