#include "ads/ads_clips.h"

#include "ads/ads_context.h"
#include "ads/advertising.h"
#include "ads/walkthrough.h"
#include "mechanics/pass_through_overlay.h"
#include "platform/clip_registry.h"

namespace tessera {
namespace {

constexpr int kCountdownEndFrame = 122;

// The countdown animation `ins`: at its end it asks for the interstitial and
// lets the clock and the countdown go on.
class CountdownAnimation : public Clip {
public:
    CountdownAnimation(const ClipInit& init, AdsContext& ads) : Clip(init) {
        addFrameScript(kCountdownEndFrame, [&ads] {
            ads.adverts().showInterstitialAd();
            ads.restartCountdown();
            if (Clip* holder = ads.part("nMc")) holder->gotoAndStop("ends");
        });
    }
};

// The holder's second clip: shows a ready interstitial, then rests the holder.
class CountdownInterstitial : public Clip {
public:
    CountdownInterstitial(const ClipInit& init, AdsContext& ads) : Clip(init) {
        addFrameScript(1, [&ads] { ads.adverts().showPendingInterstitial(); });
        addFrameScript(2, [&ads] {
            if (Clip* holder = ads.part("nMc")) holder->gotoAndStop("ends");
        });
    }
};

// The walkthrough offer `watch_vid`: yes watches the rewarded video, no closes it.
class WalkthroughOffer : public Clip {
public:
    WalkthroughOffer(const ClipInit& init, AdsContext& ads) : Clip(init) {
        addFrameScript(1, [this, &ads] {
            stop();
            Walkthrough& walkthrough = ads.walkthrough();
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

template <class T>
void bindAdsClip(ClipRegistry& registry, const std::string& symbol, AdsContext& ads) {
    registry.bind(symbol, [&ads](const ClipInit& init) { return std::make_shared<T>(init, ads); });
}

}  // namespace

void registerAdsClips(ClipRegistry& registry, AdsContext& ads) {
    registry.bind<PassThroughOverlay>("Symbol70copy3_28");  // the countdown holder never takes a touch
    bindAdsClip<CountdownAnimation>(registry, "Symbol69copy3_29", ads);
    bindAdsClip<CountdownInterstitial>(registry, "Symbol1copy18_34", ads);
    bindAdsClip<WalkthroughOffer>(registry, "Symbol2copy30_382", ads);
}

}  // namespace tessera
