/*
 * Keeps the main timeline in step with the network, the application's activation and exit, and the
 * keys. `subscribe` registers the handlers, which then work on the timeline's own fields, adverts
 * and sounds. A lost connection raises `monVal` at once and brings up the notice after a delay,
 * and a regained one lowers it again. On ARM, losing the foreground silences the sounds and pauses
 * the advert countdown, and `adStatus` tells `onResume` to restart it.
 */
#include "shell/connectivity.h"

#include "platform/log.h"
#include "platform/runtime.h"
#include "shell/escape_key.h"
#include "shell/main_timeline.h"
#include "state/saved_game.h"

namespace tessera {
namespace {

constexpr std::int64_t kOfflineNoticeDelayMs = 2000;
constexpr int kFirstPausableFrame = 2;
constexpr int kLastPausableFrame = 88;

// Wraps a handler so that it does nothing once the main timeline is gone.
template <class Action>
auto whileAlive(MainTimeline& main, Action action) {
    // The weak pointer keeps a registered handler from owning the timeline, and the lock holds the
    // timeline for the length of the call. Event arguments are dropped.
    return [self = main.weak_from_this(), action](auto&&...) {
        const auto alive = self.lock();
        if (alive && !alive->disposed()) action();
    };
}

void saveQuietly(MainTimeline& main) { main.notices.afterSave(saveFun(main.myVar, main.play)); }

}  // namespace

void Connectivity::subscribe() {
    isConnectionOn();
    // A repeated call still checks the network above but stops here, since a second registration
    // would run the handlers twice per event.
    if (subscribed_) return;
    subscribed_ = true;
    Services& services = main_.services;
    if (services.network) services.network->onChange(whileAlive(main_, [this] { isConnectionOn(); }));
    if (!services.lifecycle) return;
    Lifecycle& lifecycle = *services.lifecycle;
    lifecycle.onActivate(whileAlive(main_, [this] { onResume(); }));
    lifecycle.onExiting(whileAlive(main_, [this] { handleExiting(); }));
    lifecycle.onKeyDown([self = main_.weak_from_this(), this](const KeyDown& key) {
        const auto alive = self.lock();
        if (alive && !alive->disposed() && key.code == kEscapeKey) closeTopmost(main_);
    });
    if (lifecycle.architecture() != "ARM") return;
    lifecycle.onActivate(whileAlive(main_, [this] { handleActivate(); }));
    lifecycle.onDeactivate(whileAlive(main_, [this] { handleDeactivate(); }));
    lifecycle.onKeyDown([self = main_.weak_from_this(), this](const KeyDown& key) {
        const auto alive = self.lock();
        if (alive && !alive->disposed()) handleKeys(key);
    });
}

bool Connectivity::scanNetwork() {
    const auto listed = main_.services.network ? main_.services.network->interfaces() : std::nullopt;
    // The first active entry ends the search, so inactive, active, inactive gives true; without
    // the break the last entry would decide. An empty or absent list leaves `hasWifi` as it was.
    for (const NetworkInterface& entry : listed.value_or(InterfaceList{})) {
        main_.hasWifi = entry.active;
        if (entry.active) break;
    }
    return main_.hasWifi;
}

bool Connectivity::playBegun() const { return main_.play.once || main_.myVar.monopen; }

void Connectivity::isConnectionOn() {
    if (scanNetwork()) {
        goOnline();
    } else {
        goOffline();
    }
}

void Connectivity::goOnline() {
    if (Clip* popUp = main_.part("popUp")) popUp->setVisible(false);
    if (!playBegun() || !main_.myVar.monVal) return;
    main_.myVar.monVal = false;
    // Outside a running game only the switch is lowered; banner and sound stay off.
    if (!main_.gametimeStart) return;
    main_.adverts.destroyAd();
    main_.adverts.banner_new();
    main_.clock.soundFun_new();
}

void Connectivity::goOffline() {
    if (!playBegun()) return;
    // The switch goes up at once, but the notice waits 2000 ms and then scans again, so a
    // connection back after 500 ms shows none.
    main_.myVar.monVal = true;
    offlineNotice_ = main_.runtime().clock().after(
        kOfflineNoticeDelayMs, [this] { showOfflineNotice(); }, main_.weak_from_this());
}

// The network is judged as it is now: a game started since the check began
// has cleared the offline switch, yet is just as offline.
void Connectivity::showOfflineNotice() {
    if (scanNetwork() || !playBegun()) return;
    main_.myVar.monVal = true;
    main_.clock.stopAllSounds();
    main_.adverts.destroyAd();
    if (Clip* popUp = main_.part("popUp")) popUp->setVisible(true);
}

void Connectivity::handleActivate() {
    if (main_.services.lifecycle) main_.services.lifecycle->setKeepAwake(true);
}

void Connectivity::handleDeactivate() {
    main_.clock.stopAllSounds();
    if (Clip* animation = main_.adverts.countdownAnimation()) {
        const int frame = animation->currentFrame();
        // Both ends count: frames 2 and 88 are paused, while 1 and 89 run on without raising
        // `adStatus`.
        if (frame >= kFirstPausableFrame && frame <= kLastPausableFrame) {
            main_.adStatus = true;
            animation->stop();
        }
    }
    if (main_.gametimeStart) main_.timedeactive = true;
    if (main_.play.once) saveQuietly(main_);
}

void Connectivity::onResume() {
    if (Clip* animation = main_.adverts.countdownAnimation(); animation && main_.adStatus) {
        main_.adStatus = false;
        animation->play();
    }
    main_.timedeactive = false;
    main_.clock.soundFun_new();
}

void Connectivity::handleKeys(const KeyDown&) { saveQuietly(main_); }

// What was played since the last save is kept before the application closes.
void Connectivity::okBtnFun() {
    saveQuietly(main_);
    if (main_.services.lifecycle) main_.services.lifecycle->requestExit();
}

void Connectivity::handleExiting() { saveQuietly(main_); }

}  // namespace tessera
