/*
 * Gives the shell's symbols their behaviour through scripts that run when a clip reaches a given
 * frame. Most of these clips stop on frame 1 and arm a button there; the splash instead plays
 * through once and moves the main timeline on. The clips keep no state of their own: each finds
 * the main timeline from itself and calls its parts, such as the menus, the adverts or the play
 * clock.
 */
#include "shell/shell_clips.h"

#include "mechanics/arm_button.h"
#include "mechanics/pass_through_overlay.h"
#include "platform/clip_registry.h"
#include "platform/runtime.h"
#include "shell/main_timeline.h"

namespace tessera {
namespace {

constexpr std::int64_t kSplashWaitMs = 4000;
constexpr int kSplashInterstitialFrame = 245;
constexpr int kSplashLastFrame = 250;

// The splash: waits, plays its animation, offers the preloaded interstitial
// near its end and hands over to the title.
class Splash : public Clip {
public:
    explicit Splash(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] { start(); });
        addFrameScript(kSplashInterstitialFrame, [this] { mainTimeline(*this).adverts.showPendingInterstitial(); });
        // Stopping comes first, so the splash does not play on while the main timeline goes to its
        // title page.
        addFrameScript(kSplashLastFrame, [this] {
            stop();
            mainTimeline(*this).gotoAndStop("playpage");
        });
    }

private:
    void start() {
        stop();
        MainTimeline& main = mainTimeline(*this);
        // Both ads are requested before the 4000 ms wait, which gives them that time and the
        // animation's 244 further frames to load before frame 245 asks for the interstitial.
        main.adverts.preloadRewardedVideoAd();
        main.adverts.preloadInterstitialAd();
        runtime().clock().after(
            kSplashWaitMs, [this] { play(); }, weak_from_this());
    }
};

// A button clip whose tap runs one operation of the main timeline's parts.
template <void (*Action)(MainTimeline&)>
class TapButton : public Clip {
public:
    // The action is a template argument, so each one makes its own class and the clip needs no
    // field to hold it.
    explicit TapButton(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] {
            stop();
            armButton(this, TouchType::tap, this, &TapButton::tapped);
        });
    }

private:
    void tapped() { Action(mainTimeline(*this)); }
};

// The instructions overlay's buttons take their taps on their child `mc`.
template <const double& OverlayY>
class InstructionsButton : public Clip {
public:
    explicit InstructionsButton(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] {
            stop();
            armButton(child("mc"), TouchType::tap, this, &InstructionsButton::fun1);
        });
    }

private:
    void fun1() {
        // shownY brings the overlay to 0 and hiddenY sends it to -700. The value is passed by
        // reference because a double could not itself be a template argument before C++20.
        if (Clip* overlay = mainTimeline(*this).part("insbg")) overlay->setY(OverlayY);
    }
};

// The in-game menu: stops on its first frame and arms its mute switch.
class GameMenu : public Clip {
public:
    explicit GameMenu(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] {
            stop();
            Clip* bgSnd = child("bg_snd");
            if (!bgSnd) return;
            MainTimeline& main = mainTimeline(*this);
            armButton(bgSnd, TouchType::tap, &main.clock, &PlayClock::bg_fun);
            // The game may already be muted when this menu appears, so the look is taken from the
            // current state.
            main.clock.showMuteLook(*bgSnd);
        });
    }
};

// Runs the network check each time it is shown.
class NetworkCheck : public Clip {
public:
    explicit NetworkCheck(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] {
            stop();
            mainTimeline(*this).connectivity.isConnectionOn();
        });
    }
};

void closeTitleMenu(MainTimeline& main) {
    // Goes to -700, while Menus::hm_fun puts the same menu at -750; both positions hide it.
    if (Clip* menu = main.part("menubg1")) menu->setY(Menus::hiddenY);
}
void closeGameMenu(MainTimeline& main) { main.menus.menuTween(); }
void exitFromNotice(MainTimeline& main) { main.connectivity.okBtnFun(); }

}  // namespace

void registerShellClips(ClipRegistry& registry) {
    registry.bind<Splash>("Symbol1copy15_27");
    registry.bind<TapButton<closeTitleMenu>>("sytrhujcopy3_136");
    registry.bind<TapButton<closeGameMenu>>("sytrhujcopy4_396");
    registry.bind<TapButton<exitFromNotice>>("Symbol1copy41_35");
    registry.bind<InstructionsButton<Menus::shownY>>("Symbol66copy_145");
    registry.bind<InstructionsButton<Menus::hiddenY>>("Symbol68copy_149");
    registry.bind<GameMenu>("Symbol199copy2_385");
    registry.bind<PassThroughOverlay>("qwDSOverlay");
    registry.bind<PassThroughOverlay>("PlayerNotice");
    registry.bind<NetworkCheck>("Symbol6copy4_397");
}

}  // namespace tessera
