#pragma once

#include "platform/clock.h"
#include "platform/lifecycle/lifecycle.h"

namespace tessera {

class MainTimeline;

// Background and foreground, keys, keep-awake, and the network check with its
// offline notice.
class Connectivity {
public:
    explicit Connectivity(MainTimeline& main) : main_(main) {}

    // Frame 1: the network check now and on every change, `onResume` on every
    // activate and the save on leaving on every platform, and the other
    // lifecycle handlers where the platform is ARM.
    void subscribe();

    void isConnectionOn();  // the network check: online, or the offline notice
    void handleActivate();
    void onResume();
    void handleDeactivate();
    void handleKeys(const KeyDown& key);
    void okBtnFun();  // the offline notice's button: keeps the game, then leaves
    // The application leaves in good order: the game is kept.
    void handleExiting();

private:
    // Updates `hasWifi` from the interface list; true when an interface is active.
    bool scanNetwork();
    bool playBegun() const;
    void goOnline();
    void goOffline();
    void showOfflineNotice();

    MainTimeline& main_;
    TimerHandle offlineNotice_;
    bool subscribed_ = false;
};

}  // namespace tessera
