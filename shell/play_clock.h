#pragma once

#include "platform/clock.h"
#include "platform/sound/sound_service.h"

#include <string>
#include <string_view>

namespace tessera {

class MainTimeline;
class Clip;

// The play clock, the score, the ad countdown's ticks and the game's sound.
class PlayClock {
public:
    explicit PlayClock(MainTimeline& main) : main_(main) {}

    // One tick of the play clock, every 1000 ms while nothing holds it.
    void gametimer();
    // Starts the play clock's timer (`gid`), stopping a running one first.
    void startPlayClock();
    void stopPlayClock();

    // The ad countdown: start at 300 s (or stop once the game is finished),
    // restart its timer keeping the seconds left, one tick, stop.
    void initAds();
    void restartCountdownTimer();
    void timerFun();
    void stopCountdownTimer();

    // Whether a tick of the clock, or of the countdown, counts now.
    bool clockCounts() const;
    bool countdownCounts() const;

    // Sound: effects by library name unless muted, the looping music, stop all.
    void playSound(std::string_view name);
    void startMusic();
    void soundFun_new();  // the music again after a pause, unless held or muted
    void BgonFun();       // the music loop once more
    void stopAllSounds();
    // The in-game menu's mute switch, and the look it shows for the switch's state.
    void bg_fun();  // toggles the mute switch
    void showMuteLook(Clip& bgSnd) const;

    bool countdownRunning() const { return tInt_.running(); }
    bool playClockRunning() const { return gid_.running(); }

private:
    void playMusicLoop();

    MainTimeline& main_;
    TimerHandle gid_;
    TimerHandle tInt_;
    SoundChannel bgChannel_;
    SoundChannel effectChannel_;
};

}  // namespace tessera
