/*
 * Builds a set of test services each time the returned maker runs, with the options choosing the
 * store and the picture loader. The Services value owns the objects, while the handles hold raw
 * pointers to them and so must not be used after the services are gone.
 */
#include "platform/fake_services.h"

#include "platform/ads/fake_ads.h"
#include "platform/lifecycle/fake_lifecycle.h"
#include "platform/links/fake_links.h"
#include "platform/network/fake_network.h"
#include "platform/pictures/fake_pictures.h"
#include "platform/pictures/sdl_picture_loader.h"
#include "platform/rating/fake_rating.h"
#include "platform/runtime.h"
#include "platform/sound/fake_sound.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"

namespace tessera {
ServiceMaker fakeServices(FakeServiceHandles* handles, FakeServiceOptions options) {
    // The handles are captured by pointer and must still exist when the maker runs; the options
    // are captured by copy.
    return [handles, options](Runtime& runtime) {
        FakeServiceHandles local;
        // With no handles given, a throwaway local takes the pointers, so the code below needs no
        // null checks.
        FakeServiceHandles& h = handles ? *handles : local;
        auto memoryStore = options.dataDir.empty() ? std::make_unique<MemoryStore>(options.disk) : nullptr;
        auto fileStore = options.dataDir.empty() ? nullptr : std::make_unique<SqliteStore>(options.dataDir, "tessera");
        auto sound = std::make_unique<FakeSound>();
        auto network = std::make_unique<FakeNetwork>(InterfaceList{{"wlan0", true}});
        auto lifecycle = std::make_unique<FakeLifecycle>(options.architecture);
        auto links = std::make_unique<FakeLinks>();
        auto ads = std::make_unique<FakeAds>(runtime.events(), options.adsSupported);
        auto rating = std::make_unique<FakeRating>(runtime.events());
        auto pictures = std::make_unique<FakePictures>(runtime.events());
        // Filled before the moves below, which leave these unique_ptrs null.
        h = {memoryStore.get(), fileStore.get(), sound.get(),  network.get(), lifecycle.get(),
             links.get(),       ads.get(),       rating.get(), pictures.get()};
        Services services;
        if (memoryStore) services.store = std::move(memoryStore);
        else services.store = std::move(fileStore);
        services.sound = std::move(sound);
        services.network = std::move(network);
        services.lifecycle = std::move(lifecycle);
        services.links = std::move(links);
        // The overlay entry borrows the ads object, so its pointer is taken before ownership moves
        // on the next line.
        services.overlays = {ads.get()};
        services.ads = std::move(ads);
        services.rating = std::move(rating);
        if (options.filePictures) {
            // The fake is not moved into services here and dies when the maker returns, so its
            // handle is cleared.
            h.pictures = nullptr;
            services.pictures = std::make_unique<SdlPictureLoader>(runtime.events(), runtime.library().assetsRoot());
        } else {
            services.pictures = std::move(pictures);
        }
        return services;
    };
}

}  // namespace tessera
