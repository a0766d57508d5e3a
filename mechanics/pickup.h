#pragma once

#include <functional>

namespace tessera {

class Clip;
class PlayContext;

// Arms a pickup: hidden and inert once its taken flag is set, else it answers
// the press itself (not the release) by setting the flag, hiding, and carrying
// the item into the bar, a counted item by the counted-pickup rule. `taken`
// runs after that. A missing pickup is skipped.
void armPickup(PlayContext& play, Clip* pickup, bool& takenFlag, int item, std::function<void()> taken = {});

}  // namespace tessera
