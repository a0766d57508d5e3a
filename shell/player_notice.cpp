/*
 * Shows one line of text to the player and hides it again by a timer. Failed links and saving that
 * is off both end in show(), so a later text replaces an earlier one.
 */
#include "shell/player_notice.h"

#include "platform/log.h"
#include "platform/runtime.h"
#include "shell/main_timeline.h"

namespace tessera {

void PlayerNotice::subscribe() {
    if (subscribed_ || !main_.services.links) return;
    subscribed_ = true;
    main_.services.links->onFailure([self = main_.weak_from_this(), this] {
        // The timeline may be gone when a link fails, so it is locked before `this` is used.
        const auto alive = self.lock();
        if (alive && !alive->disposed()) show(linkFailed);
    });
}

void PlayerNotice::show(const std::string& text) {
    Clip* notice = main_.part("notice");
    if (!notice) return;
    notice->setText(text);
    notice->setVisible(true);
    // Otherwise the previous text's timer would hide this one early.
    hide_.stop();
    hide_ = main_.runtime().clock().after(
        shownMs,
        [this] {
            if (Clip* shown = main_.part("notice")) shown->setVisible(false);
        },
        notice->weak_from_this());
}

void PlayerNotice::afterSave(const StoreResult& result) {
    if (result) return;
    logLine("the game could not be saved: " + result.message());
    tellSavingOff();
}

void PlayerNotice::tellIfSavingOff() {
    if (!main_.myVar.so.savingOn()) tellSavingOff();
}

void PlayerNotice::tellSavingOff() {
    if (savingOffTold_) return;
    savingOffTold_ = true;
    show(savingOff);
}

}  // namespace tessera
