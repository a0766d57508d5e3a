#include "ads/walkthrough.h"

#include "shell/main_timeline.h"

namespace tessera {

void Walkthrough::setUpRating() {
    RatingService* rating = main_.services.rating.get();
    if (!rating || !rating->supported()) return;
    rating->create(main_.context.config.ratingPrompt);
    if (main_.services.lifecycle) main_.services.lifecycle->onLaunch([rating] { rating->reportLaunch(); });
    rating->subscribe({});  // the prompt's answers change nothing in the game
}

void Walkthrough::openWalkthroughVideo() {
    if (main_.services.links) main_.services.links->open(main_.context.config.walkthroughUrl);
}

void Walkthrough::walk_fun() {
    if (main_.myVar.screenDismiss) {
        openWalkthroughVideo();
        return;
    }
    main_.myVar.Hint_clicked = true;
    main_.clock.stopAllSounds();
    if (Clip* offer = main_.part("watch_vid")) offer->setVisible(true);
}

void Walkthrough::videocall_Fun() {
    main_.myVar.yes_Clicked = true;
    playVideo();
}

void Walkthrough::videoNo_Fun() {
    main_.myVar.no_Clicked = true;
    playVideo();
}

void Walkthrough::playVideo() {
    MyVar& myVar = main_.myVar;
    if (myVar.yes_Clicked) {
        myVar.yes_Clicked = false;
        if (!myVar.screenDismiss) main_.adverts.showPendingRewardedVideo();
    }
    if (myVar.no_Clicked) {
        myVar.no_Clicked = false;
        if (Clip* offer = main_.part("watch_vid")) offer->setVisible(false);
        myVar.Hint_clicked = false;
        main_.clock.startMusic();
    }
}

void Walkthrough::playnofun() {
    main_.myVar.no_Clicked = false;
    if (Clip* offer = main_.part("watch_vid")) offer->setVisible(false);
    main_.myVar.Hint_clicked = false;
}

void Walkthrough::unlockAfterVideo() {
    if (main_.myVar.screenDismiss) return;
    playnofun();
    main_.myVar.screenDismiss = true;
    openWalkthroughVideo();
}

void Walkthrough::openRatingsPage() {
    if (main_.services.rating) main_.services.rating->openRatingsPage();
}

void Walkthrough::inst_fun() {
    if (main_.services.links) main_.services.links->open(main_.context.config.moreGamesUrl);
}

}  // namespace tessera
