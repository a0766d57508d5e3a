/*
 * Connects the game's service interfaces to the page through the tessera_js_ calls. webServices
 * returns a maker that builds the whole set for a runtime and leaves raw pointers to two of the
 * services for the page's events. Sounds are handed over and picture sizes fetched when their
 * services are constructed, so later plays pass only a name and later loads only look up a size.
 */
#include "web_services.h"

#include "bridge.h"
#include "platform/links/url_policy.h"
#include "platform/log.h"
#include "platform/pictures/picture_source.h"
#include "platform/runtime.h"
#include "platform/simulated_prompts.h"
#include "web_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace tessera {
namespace {

bool isWebPage(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

SimulatedAdsConfig adsThatFill(bool fill) {
    SimulatedAdsConfig config;
    for (SimulatedAdKind& kind : config.kinds) kind.fill = fill;
    return config;
}

}  // namespace

std::optional<InterfaceList> WebNetwork::interfaces() const {
    return InterfaceList{{"browser", tessera_js_online() != 0}};
}

void WebLinks::open(const std::string& url) {
    if (!isOpenableUrl(url) || !isWebPage(url)) {
        logLine("refused to open a link that is not http or https: " + printableUrl(url));
        return;
    }
    tessera_js_open_link(url.c_str());
}

WebSound::WebSound() {
    for (const LibrarySound& sound : librarySounds()) {
        const PcmBuffer pcm = sound.synthesize(kSynthSampleRate);
        const std::string name(sound.name);
        // The samples belong to this turn of the loop, so the page has to copy them before the
        // call returns.
        tessera_js_sound_add(name.c_str(), pcm.samples.data(), static_cast<int>(pcm.samples.size()), pcm.sampleRate);
    }
}

bool WebSound::knows(std::string_view name) const { return isLibrarySound(name); }

SoundChannel WebSound::play(std::string_view name, int loops) {
    if (!names_.accepts(name)) return {};
    const std::string text(name);
    // The copy supplies the terminating zero a string_view may lack. Negative loop counts become
    // 0, and a negative channel from the page becomes an empty SoundChannel.
    const int channel = tessera_js_sound_play(text.c_str(), std::max(loops, 0));
    return channel < 0 ? SoundChannel{} : SoundChannel{channel};
}

void WebSound::stopAll() { tessera_js_sound_stop_all(); }

WebPictures::WebPictures(EventQueue& events, std::filesystem::path base) : events_(events), base_(std::move(base)) {
    // Parsing without exceptions turns bad text into a value that is not an object; the table then
    // stays empty and every lookup in read fails. Entries other than two integers are skipped.
    const nlohmann::json sizes = nlohmann::json::parse(takeText(tessera_js_picture_sizes()), nullptr, false);
    if (!sizes.is_object()) return;
    for (const auto& [path, size] : sizes.items()) {
        if (size.is_array() && size.size() == 2 && size[0].is_number_integer() && size[1].is_number_integer()) {
            sizes_[path] = {size[0].get<int>(), size[1].get<int>()};
        }
    }
}

PictureRequest WebPictures::load(const std::string& source, Loaded onLoaded, Failed onFailed) {
    PictureOutcome outcome = read(source);
    // Logged before the outcome is moved into the event queue, which delivers failures as well as
    // pictures.
    if (!outcome.picture) logLine("pictures: " + outcome.error);
    return postPictureOutcome(events_, std::move(outcome), std::move(onLoaded), std::move(onFailed));
}

PictureOutcome WebPictures::read(const std::string& source) const {
    const PictureSource resolved = resolvePictureSource(source, base_);
    if (const auto* reason = std::get_if<std::string>(&resolved)) return {std::nullopt, *reason};
    // The table is searched by exact spelling, so "/a/b/../c.png" has to become "/a/c.png" first.
    const std::string path = std::get<std::filesystem::path>(resolved).lexically_normal().string();
    const auto found = sizes_.find(path);
    if (found == sizes_.end()) return {std::nullopt, "cannot read " + path + ": the page has no such picture"};
    return {Picture{path, found->second.first, found->second.second}, {}};
}

ServiceMaker webServices(WebHandles* handles, bool adsFill) {
    return [handles, adsFill](Runtime& runtime) {
        Services services;
        services.store = std::make_unique<WebStore>();
        services.sound = std::make_unique<WebSound>();
        auto network = std::make_unique<WebNetwork>();
        auto lifecycle = std::make_unique<WebLifecycle>();
        // Taken before the moves below empty the unique_ptrs. The objects themselves stay put, so
        // the handles hold for as long as the services live; the handles struct must still exist
        // when the maker runs.
        if (handles) *handles = {lifecycle.get(), network.get()};
        services.network = std::move(network);
        services.lifecycle = std::move(lifecycle);
        services.links = std::make_unique<WebLinks>();
        addSimulatedPrompts(services, runtime, adsThatFill(adsFill));
        services.pictures = std::make_unique<WebPictures>(runtime.events(), runtime.library().assetsRoot());
        return services;
    };
}

}  // namespace tessera
