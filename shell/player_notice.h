#pragma once

#include "platform/clock.h"
#include "platform/store/store_result.h"

#include <string>

namespace tessera {

class MainTimeline;

// A short line to the player, `notice` on the main timeline, gone after a few
// seconds: a link that would not open, or saving that is off (told once a run).
class PlayerNotice {
public:
    static constexpr std::int64_t shownMs = 4000;
    static constexpr const char* linkFailed = "The link could not be opened.";
    static constexpr const char* savingOff = "Saving is off: progress will not be kept.";

    explicit PlayerNotice(MainTimeline& main) : main_(main) {}

    // Frame 1: a link the platform could not open brings the notice.
    void subscribe();
    void show(const std::string& text);
    // After every save: a failed one is logged, and told the first time.
    void afterSave(const StoreResult& result);
    // The title: a store that cannot save is told before the game is continued.
    void tellIfSavingOff();

private:
    void tellSavingOff();

    MainTimeline& main_;
    TimerHandle hide_;
    bool subscribed_ = false;
    bool savingOffTold_ = false;
};

}  // namespace tessera
