#pragma once

#include "platform/services.h"

namespace tessera {

class FakeAds;
class FakeLifecycle;
class FakeLinks;
class FakeNetwork;
class FakePictures;
class FakeRating;
class FakeSound;
class MemoryStore;

// The doubles of a game made by fakeServices, typed, for tests and for the
// play-script subjects that read them.
struct FakeServiceHandles {
    MemoryStore* store = nullptr;
    FakeSound* sound = nullptr;
    FakeNetwork* network = nullptr;
    FakeLifecycle* lifecycle = nullptr;
    FakeLinks* links = nullptr;
    FakeAds* ads = nullptr;
    FakeRating* rating = nullptr;
    FakePictures* pictures = nullptr;
};

// A maker of test doubles; `handles` (if given) is filled in when it runs. The
// fake network starts with one active interface, as a connected phone has.
// With `filePictures` pictures load from the assets folder for real (for
// screenshots), and `handles->pictures` stays null.
ServiceMaker fakeServices(FakeServiceHandles* handles = nullptr, bool filePictures = false);

}  // namespace tessera
