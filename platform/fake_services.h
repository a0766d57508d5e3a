#pragma once

#include "platform/services.h"
#include "platform/store/store_value.h"

#include <filesystem>
#include <string>

namespace tessera {

class FakeAds;
class FakeLifecycle;
class FakeLinks;
class FakeNetwork;
class FakePictures;
class FakeRating;
class FakeSound;
class MemoryStore;
class SqliteStore;

// The doubles of a game made by fakeServices, typed, for tests and for the
// play-script subjects that read them.
// With a data folder the store is the real one, `fileStore`, and `store` is null.
struct FakeServiceHandles {
    MemoryStore* store = nullptr;
    SqliteStore* fileStore = nullptr;
    FakeSound* sound = nullptr;
    FakeNetwork* network = nullptr;
    FakeLifecycle* lifecycle = nullptr;
    FakeLinks* links = nullptr;
    FakeAds* ads = nullptr;
    FakeRating* rating = nullptr;
    FakePictures* pictures = nullptr;
};

// How the doubles start.
struct FakeServiceOptions {
    StoreEntries disk;              // what the store's disk holds, as after an earlier run
    std::filesystem::path dataDir;  // when set, the real store in this folder instead
    std::string architecture = "ARM";
    bool adsSupported = true;
    bool filePictures = false;  // pictures load from the assets folder for real (screenshots)
};

inline FakeServiceOptions picturesFromFiles() {
    FakeServiceOptions options;
    options.filePictures = true;
    return options;
}

// A maker of test doubles; `handles` (if given) is filled in when it runs. The
// fake network starts with one active interface, as a connected phone has.
// With file pictures `handles->pictures` stays null.
ServiceMaker fakeServices(FakeServiceHandles* handles = nullptr, FakeServiceOptions options = {});

}  // namespace tessera
