#include "ads/ads_clips.h"

#include "platform/clip_registry.h"
#include "shell/main_timeline.h"
#include "shell/pass_through_overlay.h"

namespace tessera {
namespace {

constexpr int kCountdownEndFrame = 122;

// The countdown animation `ins`: at its end it asks for the interstitial and
// lets the clock and the countdown go on.
class Symbol69copy3_29 : public Clip {
public:
    explicit Symbol69copy3_29(const ClipInit& init) : Clip(init) {
        addFrameScript(kCountdownEndFrame, [this] {
            Ads& main = mainTimeline(*this);
            main.adverts.showInterstitialAd();
            main.clock.restartCountdownTimer();
            if (Clip* holder = main.part("nMc")) holder->gotoAndStop("ends");
        });
    }
};

// The holder's second clip: shows a ready interstitial, then rests the holder.
class Symbol1copy18_34 : public Clip {
public:
    explicit Symbol1copy18_34(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] { mainTimeline(*this).adverts.showPendingInterstitial(); });
        addFrameScript(2, [this] {
            if (Clip* holder = mainTimeline(*this).part("nMc")) holder->gotoAndStop("ends");
        });
    }
};

// The walkthrough offer `watch_vid`: yes watches the rewarded video, no closes it.
class Symbol2copy30_382 : public Clip {
public:
    explicit Symbol2copy30_382(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] {
            stop();
            Walkthrough& walkthrough = mainTimeline(*this).walkthrough;
            arm("vid_Btn", walkthrough, &Walkthrough::videocall_Fun);
            arm("vidNo_Btn", walkthrough, &Walkthrough::videoNo_Fun);
        });
    }

private:
    void arm(const char* name, Walkthrough& walkthrough, void (Walkthrough::*answer)()) {
        if (Clip* button = child(name)) {
            button->setHandCursor(true);
            button->addListener(TouchType::tap, &walkthrough, answer);
        }
    }
};

}  // namespace

void registerAdsClips(ClipRegistry& registry) {
    registry.bind<PassThroughOverlay>("Symbol70copy3_28");  // the countdown holder never takes a touch
    registry.bind<Symbol69copy3_29>("Symbol69copy3_29");
    registry.bind<Symbol1copy18_34>("Symbol1copy18_34");
    registry.bind<Symbol2copy30_382>("Symbol2copy30_382");
}

}  // namespace tessera
