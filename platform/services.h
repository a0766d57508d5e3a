#pragma once

#include "platform/ads/ad_service.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/links/link_opener.h"
#include "platform/network/network_info.h"
#include "platform/overlay.h"
#include "platform/pictures/picture_loader.h"
#include "platform/rating/rating_service.h"
#include "platform/sound/sound_service.h"
#include "platform/store/key_value_store.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessera {

class Runtime;

// Every outside facility the game reaches, each behind its interface: real
// ones for the desktop, doubles for tests and the headless runner.
struct Services {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SoundService> sound;
    std::unique_ptr<NetworkInfo> network;
    std::unique_ptr<Lifecycle> lifecycle;
    std::unique_ptr<LinkOpener> links;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<RatingService> rating;
    std::unique_ptr<PictureLoader> pictures;
    // Drawn above the stage, and offered every touch before it (full-screen ads, prompts).
    std::vector<Overlay*> overlays;
};

// Services are made once the runtime exists, since they answer through its
// event queue and clock.
using ServiceMaker = std::function<Services(Runtime&)>;

// Offers a touch to the overlays, topmost first; true when one of them took it.
bool overlaysTakeTouch(const Services& services, Point stagePoint);
void drawOverlays(const Services& services, DrawList& out);

}  // namespace tessera
