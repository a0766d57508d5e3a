/*
 * Runs the walkthrough offer through flags in the game's record, and opens the rating page and the
 * outside links. walk_fun() shows the offer, an answer sets a flag that playVideo() uses up, and a
 * closed rewarded video comes back through Advertising to unlockAfterVideo(). screenDismiss is the
 * unlock: once it is set, walk_fun() opens the link directly.
 */
#include "ads/walkthrough.h"

#include "ads/ads_context.h"
#include "ads/advertising.h"
#include "ads/game_config.h"
#include "platform/clip.h"
#include "platform/services.h"
#include "state/my_var.h"

namespace tessera {

void Walkthrough::setUpRating() {
    RatingService* rating = ads_.services().rating.get();
    if (!rating || !rating->supported()) return;
    rating->create(ads_.config().ratingPrompt);
    if (ads_.services().lifecycle) ads_.services().lifecycle->onLaunch([rating] { rating->reportLaunch(); });
    rating->subscribe({});  // the prompt's answers change nothing in the game
}

void Walkthrough::openWalkthroughVideo() {
    if (ads_.services().links) ads_.services().links->open(ads_.config().walkthroughUrl);
}

void Walkthrough::walk_fun() {
    if (ads_.record().screenDismiss) {
        openWalkthroughVideo();
        return;
    }
    ads_.record().Hint_clicked = true;
    ads_.stopAllSounds();
    if (Clip* offer = ads_.part("watch_vid")) offer->setVisible(true);
}

void Walkthrough::videocall_Fun() {
    ads_.record().yes_Clicked = true;
    playVideo();
}

void Walkthrough::videoNo_Fun() {
    ads_.record().no_Clicked = true;
    playVideo();
}

void Walkthrough::playVideo() {
    MyVar& myVar = ads_.record();
    if (myVar.yes_Clicked) {
        // The flag is cleared as it is used, so one answer acts once. The offer stays visible
        // here; unlockAfterVideo() hides it after the video.
        myVar.yes_Clicked = false;
        if (!myVar.screenDismiss) ads_.adverts().showPendingRewardedVideo();
    }
    if (myVar.no_Clicked) {
        myVar.no_Clicked = false;
        if (Clip* offer = ads_.part("watch_vid")) offer->setVisible(false);
        myVar.Hint_clicked = false;
        ads_.startMusic();
    }
}

void Walkthrough::playnofun() {
    ads_.record().no_Clicked = false;
    if (Clip* offer = ads_.part("watch_vid")) offer->setVisible(false);
    ads_.record().Hint_clicked = false;
}

void Walkthrough::unlockAfterVideo() {
    // Only the first closed video unlocks; later ones must not open the link again by themselves.
    if (ads_.record().screenDismiss) return;
    playnofun();
    ads_.record().screenDismiss = true;
    openWalkthroughVideo();
}

void Walkthrough::openRatingsPage() {
    if (ads_.services().rating) ads_.services().rating->openRatingsPage();
}

void Walkthrough::inst_fun() {
    if (ads_.services().links) ads_.services().links->open(ads_.config().moreGamesUrl);
}

}  // namespace tessera
