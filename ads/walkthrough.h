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

    void walk_fun();
    void videocall_Fun();
    void videoNo_Fun();
    void playVideo();
    void playnofun();
    // After a rewarded video closed: unlock the walkthrough and open it.
    void unlockAfterVideo();

    void openRatingsPage();
    void inst_fun();

private:
    void openWalkthroughVideo();

    AdsContext& ads_;
};

}  // namespace tessera
