#pragma once

namespace tessera {

class Clip;

// Arms an ordinary pickup: hidden and inert once its taken flag is set, else it
// answers the press itself (not the release) by setting the flag, hiding, and
// carrying the item into the bar. A missing pickup is skipped.
void armPickup(Clip* pickup, bool& takenFlag, int item);

}  // namespace tessera
