#pragma once

#include "platform/lifecycle/lifecycle.h"
#include "platform/links/link_opener.h"
#include "platform/network/network_info.h"
#include "platform/pictures/picture_loader.h"
#include "platform/services.h"
#include "platform/sound/sound_library.h"
#include "platform/sound/sound_service.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace tessera {

class EventQueue;

// The page's show and hide become activate and deactivate; a phone's browser
// stands for an ARM device. A tab cannot close itself, so an exit request only
// stops the game's own clock (the page shows that it ended).
class WebLifecycle final : public Lifecycle {
public:
    using Lifecycle::raiseActivate;
    using Lifecycle::raiseDeactivate;
    using Lifecycle::raiseKeyDown;
    using Lifecycle::raiseLaunch;

    void setKeepAwake(bool on) override { keepAwake_ = on; }
    bool keepAwake() const override { return keepAwake_; }
    void requestExit() override { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }
    std::string architecture() const override { return "ARM"; }

private:
    bool keepAwake_ = false;
    bool exitRequested_ = false;
};

// navigator.onLine as one interface, "browser"; the page reports changes.
class WebNetwork final : public NetworkInfo {
public:
    std::optional<InterfaceList> interfaces() const override;
    using NetworkInfo::announceChange;
};

// Links leave in a new browser tab: web pages only.
class WebLinks final : public LinkOpener {
public:
    void open(const std::string& url) override;
};

// The same synthesized sounds, handed to Web Audio once; the page starts them
// after the player's first touch.
class WebSound final : public SoundService {
public:
    WebSound();
    bool knows(std::string_view name) const override;
    SoundChannel play(std::string_view name, int loops = 0) override;
    void stopAll() override;

private:
    SoundNameCheck names_;
};

// The page decodes every picture before the game starts; a load answers with
// the size it found, through the event queue as on the desktop.
class WebPictures final : public PictureLoader {
public:
    WebPictures(EventQueue& events, std::filesystem::path base);
    PictureRequest load(const std::string& source, Loaded onLoaded, Failed onFailed) override;

private:
    PictureOutcome read(const std::string& source) const;

    EventQueue& events_;
    std::filesystem::path base_;
    std::map<std::string, std::pair<int, int>, std::less<>> sizes_;
};

// The web services, with the lifecycle and network kept for the page's events.
struct WebHandles {
    WebLifecycle* lifecycle = nullptr;
    WebNetwork* network = nullptr;
};

// Ads never fill with `adsFill` off (as a phone with ads blocked sees it).
ServiceMaker webServices(WebHandles* handles, bool adsFill);

}  // namespace tessera
