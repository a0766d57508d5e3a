#pragma once

namespace tessera {

// What a close-up reaches as the parent of its parent (close-up, hotspot, room
// view): the room view that opened it and can close it again.
class HotspotHost {
public:
    virtual ~HotspotHost() = default;

    // Closes the open close-up and re-arms the room's hotspots.
    virtual void endFun() = 0;
};

}  // namespace tessera
