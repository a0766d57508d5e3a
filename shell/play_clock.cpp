/*
 * Runs two one-second timers, one for the time played and the score, one for the seconds left
 * before an ad, and plays the effects and the looping music. Both ticks ask clockCounts first, so
 * a hold drops ticks while the timers keep running; the ad countdown also stands still once
 * gameStatus is set. The seconds, the score and the time text live in main_.play, and only the
 * timer handles and sound channels live here. The ef_mut switch, flipped by bg_fun, silences
 * effects and keeps startMusic and soundFun_new from playing.
 */
#include "shell/play_clock.h"

#include "platform/runtime.h"
#include "shell/main_timeline.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tessera {
namespace {

constexpr std::int64_t kTickMs = 1000;
constexpr double kCountdownSeconds = 300;
constexpr int kPointsPerSecond = 7;

// A clock left running for years, or a doctored save, stops at the top.
std::int32_t saturatingAdd(std::int32_t value, std::int32_t step) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // Comparing with top - step avoids the overflow that adding first could cause; step must not
    // be negative. With a step of 7, 2147483640 still adds up to 2147483647, and anything above it
    // is set to that.
    return value > top - step ? top : value + step;
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// A full-screen ad holds the game as the background does: on a phone it
// covers the app, and the player cannot play under it.
bool PlayClock::clockCounts() const {
    return main_.gametimeStart && !main_.timedeactive && !main_.gametimePause && !main_.myVar.monVal &&
           !main_.myVar.Hint_clicked && !main_.adverts.countdownAnimationShowing() &&
           !main_.adverts.fullScreenAdShowing();
}

bool PlayClock::countdownCounts() const { return clockCounts() && !main_.play.gameStatus; }

void PlayClock::gametimer() {
    if (!clockCounts()) return;
    PlayFields& play = main_.play;
    play.timerunss = saturatingAdd(play.timerunss, 1);
    // 125 seconds show as 02:05; from 100 minutes on the minutes take a third digit.
    play.min = twoDigits(play.timerunss / 60);
    play.sec = twoDigits(play.timerunss % 60);
    play.score = saturatingAdd(play.score, kPointsPerSecond);
    if (Clip* text = main_.part("timer_txt")) text->setText(play.min + ":" + play.sec);
}

void PlayClock::startPlayClock() {
    gid_.stop();
    gid_ = main_.runtime().clock().every(kTickMs, [this] { gametimer(); });
    main_.play.gid = static_cast<double>(gid_.id());
}

void PlayClock::stopPlayClock() { gid_.stop(); }

void PlayClock::initAds() {
    if (main_.play.gameStatus) {
        stopCountdownTimer();
        return;
    }
    main_.play.timeCnt = kCountdownSeconds;
    restartCountdownTimer();
}

void PlayClock::restartCountdownTimer() {
    tInt_.stop();
    tInt_ = main_.runtime().clock().every(kTickMs, [this] { timerFun(); });
}

void PlayClock::stopCountdownTimer() { tInt_.stop(); }

void PlayClock::timerFun() {
    if (!countdownCounts()) return;
    PlayFields& play = main_.play;
    play.timeCnt -= 1;
    // A saved game without its seconds left counts from 0: it shows 0, never less.
    const double shown = std::max(play.timeCnt, 0.0);
    if (Clip* text = main_.part("txt1")) text->setText(std::to_string(static_cast<long long>(shown)));
    // Starting from 300, the 300th counted tick gets here. Starting from 0, the first tick makes
    // it -1, so the ad animation starts at once and the count is refilled to 300.
    if (play.timeCnt > 0) return;
    play.timeCnt = kCountdownSeconds;
    main_.adverts.startCountdownAnimation();
    restartCountdownTimer();
}

void PlayClock::playSound(std::string_view name) {
    if (main_.ef_mut || !main_.services.sound) return;
    effectChannel_ = main_.services.sound->play(std::string(name), 0);
}

void PlayClock::playMusicLoop() {
    if (!main_.services.sound) return;
    bgChannel_ = main_.services.sound->play(std::string(kMusicSound), kLoopForever);
}

void PlayClock::stopAllSounds() {
    if (main_.services.sound) main_.services.sound->stopAll();
}

void PlayClock::startMusic() {
    if (main_.ef_mut) return;
    // Without this a second music loop would play over the first.
    stopAllSounds();
    playMusicLoop();
}

void PlayClock::soundFun_new() {
    const bool held = !main_.gametimeStart || main_.timedeactive || main_.myVar.monVal || main_.myVar.Hint_clicked;
    if (held || main_.ef_mut) return;
    stopAllSounds();
    playMusicLoop();
}

void PlayClock::BgonFun() { playMusicLoop(); }

void PlayClock::bg_fun() {
    Clip* menu = main_.part("menubg");
    Clip* bgSnd = menu ? menu->child("bg_snd") : nullptr;
    if (!main_.ef_mut) {
        main_.ef_mut = true;
        stopAllSounds();
        if (bgSnd) bgSnd->gotoAndStop(2);
        return;
    }
    // Muting works at any time, but while play.once is false the switch cannot be turned back;
    // showMuteLook shows frame 2 in that case too.
    if (!main_.play.once) return;
    main_.ef_mut = false;
    if (bgSnd) bgSnd->gotoAndStop(1);
    BgonFun();
}

void PlayClock::showMuteLook(Clip& bgSnd) const { bgSnd.gotoAndStop(!main_.play.once || main_.ef_mut ? 2 : 1); }

}  // namespace tessera
