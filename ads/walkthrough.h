#pragma once

namespace tessera {

class AdsContext;

// The walkthrough offer behind a rewarded video, the rating prompt and the
// store links.
class Walkthrough {
public:
    explicit Walkthrough(AdsContext& ads) : ads_(ads) {}

    // Construction of the main timeline: create the rating prompt, report launches.
    void setUpRating();

    void walk_fun();       // the walkthrough button: the video if unlocked, else the offer
    void videocall_Fun();  // the offer's yes
    void videoNo_Fun();    // the offer's no
    void playVideo();      // acts on the answer: the rewarded video, or the offer closed
    void playnofun();      // closes the offer
    // After a rewarded video closed: unlock the walkthrough and open it.
    void unlockAfterVideo();

    void openRatingsPage();
    void inst_fun();  // the more-games link

private:
    void openWalkthroughVideo();

    AdsContext& ads_;
};

}  // namespace tessera
