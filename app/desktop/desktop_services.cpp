/*
 * Builds the desktop set of services. The work happens inside the returned maker, since the
 * network, picture and prompt services need the Runtime it is called with.
 */
#include "app/desktop/desktop_services.h"

#include "platform/lifecycle/desktop_lifecycle.h"
#include "platform/links/xdg_open_links.h"
#include "platform/network/linux_network_info.h"
#include "platform/pictures/sdl_picture_loader.h"
#include "platform/runtime.h"
#include "platform/simulated_prompts.h"
#include "platform/sound/mixer_sound.h"
#include "platform/store/sqlite_store.h"

namespace tessera {
namespace {

std::unique_ptr<KeyValueStore> openStore(const AppOptions& options) {
    // An empty dataDir leaves the choice of place to SqliteStore.
    if (options.dataDir.empty()) return std::make_unique<SqliteStore>("tessera");
    return std::make_unique<SqliteStore>(options.dataDir, "tessera");
}

std::optional<std::string> architectureOverride(const AppOptions& options) {
    // Nullopt, not an empty string, tells the lifecycle that no architecture was given.
    if (options.arch.empty()) return std::nullopt;
    return options.arch;
}

// A demo plays on without a player to close full-screen ads: none fill.
SimulatedAdsConfig adsFor(const AppOptions& options) {
    SimulatedAdsConfig config;
    if (options.demo) {
        config.kinds[indexOf(AdKind::interstitial)].fill = false;
        config.kinds[indexOf(AdKind::rewarded)].fill = false;
    }
    return config;
}

}  // namespace

ServiceMaker desktopServices(const AppOptions& options, DesktopLifecycle** lifecycle) {
    // The options are copied because the maker may run after the caller's are gone. Of `lifecycle`
    // only the address is copied, so the pointer it refers to must still exist when the maker
    // runs.
    return [options, lifecycle](Runtime& runtime) {
        Services services;
        services.store = openStore(options);
        services.sound = std::make_unique<MixerSound>(options.mute ? AudioDevice::None : AudioDevice::Open);
        services.network = std::make_unique<LinuxNetworkInfo>(runtime.events());
        auto life = std::make_unique<DesktopLifecycle>(architectureOverride(options));
        // Taken before the move below empties `life`. The services own the object; the caller's
        // pointer is good only while they live.
        if (lifecycle) *lifecycle = life.get();
        services.lifecycle = std::move(life);
        services.links = std::make_unique<XdgOpenLinks>();
        addSimulatedPrompts(services, runtime, adsFor(options));
        services.pictures = std::make_unique<SdlPictureLoader>(runtime.events(), runtime.library().assetsRoot());
        return services;
    };
}

}  // namespace tessera
