/*
 * Carries a game from screen to screen. Frame scripts set up each screen and arm its buttons; the
 * button handlers change the play fields and jump to another frame, whose script goes on from
 * there. The title leads to the instructions and then the first room, or straight to a saved room,
 * and the arrows step between rooms. `play.once` makes the first room entry of a play start the
 * music, clock and bar, which later entries skip. `gametimeStart` marks a running game for the
 * other parts, and is lowered on leaving for the title and on the final screen.
 */
#include "shell/main_timeline.h"

#include "mechanics/arm_button.h"
#include "platform/log.h"
#include "state/saved_game.h"

#include <array>

namespace tessera {
namespace {

// Labels of the room frames, in walking order from frame 4.
constexpr std::array<const char*, 6> kRoomLabels = {"main", "f1", "f2", "f3", "f4", "f5"};

bool isRoomFrame(int frame) { return frame >= MainTimeline::firstRoomFrame && frame <= MainTimeline::lastRoomFrame; }

void logFailedSave(const StoreResult& result) {
    if (!result) logLine("the game could not be saved: " + result.message());
}

}  // namespace

MainTimeline::MainTimeline(const ClipInit& init, GameContext& gameContext)
    : Clip(init),
      context(gameContext),
      myVar(gameContext.myVar),
      services(gameContext.services),
      clock(*this),
      connectivity(*this),
      menus(*this),
      adverts(gameContext.play),
      walkthrough(gameContext.play),
      inventory(gameContext.play),
      notices(*this) {
    // Attached only now, so that no call through `play` reaches a timeline whose members are still
    // being built; the set-up calls below come after it so that they can reach this one.
    context.play.attach(*this);
    addFrameScript(1, [this] { frame1(); });
    addFrameScript("playpage", [this] { frame2(); });
    addFrameScript("instrcutionpage", [this] { frame3(); });
    for (int frame = firstRoomFrame; frame <= lastRoomFrame; ++frame) {
        addFrameScript(frame, [this, frame] { roomFrame(frame); });
    }
    addFrameScript("finalpages", [this] { frame10(); });
    adverts.setUp();
    walkthrough.setUpRating();
}

// Takes effect only if this is still the attached timeline, so one destroyed late leaves its
// successor in place.
MainTimeline::~MainTimeline() { context.play.detach(*this); }

MainTimeline& mainTimeline(Clip& clip) { return dynamic_cast<MainTimeline&>(clip.root()); }

void MainTimeline::frame1() {
    hasWifi = false;
    hasMobile = false;
    if (Clip* popUp = part("popUp")) popUp->setVisible(false);
    connectivity.subscribe();
    notices.subscribe();
    stop();
    gametimePause = false;
    play.gameStatus = false;
    timedeactive = false;
    gametimeStart = false;
    // `resetvaribl` carries `timeCnt` and `gameStatus` over, so both are cleared before it.
    play.timeCnt = 0;
    resetvaribl();
    ef_mut = false;
    inventory.resetPickupJoins();
    DragClip = false;
}

void MainTimeline::armRateButton() {
    armButton(part("rateBtn"), TouchType::press, &walkthrough, &Walkthrough::openRatingsPage);
}

void MainTimeline::frame2() {
    stop();
    leaveRooms();
    armRateButton();
    armButton(part("play_btn"), TouchType::press, this, &MainTimeline::playNow1);
    if (Clip* continueButton = part("loadbtn")) {
        switch (continueOffer(myVar.so)) {
            case ContinueOffer::emptyStore: continueButton->gotoAndStop(1); break;
            case ContinueOffer::offered:
                continueButton->gotoAndStop(2);
                armButton(continueButton, TouchType::tap, this, &MainTimeline::loadbtn_fun);
                break;
            case ContinueOffer::withheld: break;
        }
    }
    menus.armTitleMenu();
    notices.tellIfSavingOff();
}

void MainTimeline::playNow1() {
    myVar.reset_fun();
    // A failed clear is logged and the new game starts all the same.
    logFailedSave(clearSavedGame(myVar.so));
    if (Clip* playButton = part("play_btn"))
        playButton->removeListener(TouchType::press, this, &MainTimeline::playNow1);
    resetvaribl();
    gametimePause = false;
    play.gameStatus = false;
    gotoAndStop("instrcutionpage");
}

void MainTimeline::frame3() {
    stop();
    armRateButton();
    EnabledFunc();
    menus.armTitleMenu();
    armButton(part("more_btn"), TouchType::tap, &walkthrough, &Walkthrough::inst_fun);
    armButton(part("next_btn"), TouchType::press, this, &MainTimeline::nxtpage);
}

void MainTimeline::nxtpage() {
    gametimeStart = true;
    play.gameStatus = false;
    play.timeCnt = 0;
    ef_mut = false;
    // Lets `Connectivity::playBegun` count the play as begun before the first room sets
    // `play.once`.
    myVar.monopen = true;
    clock.initAds();
    adverts.showSmartBanner();
    gotoAndStop("main");
}

void MainTimeline::showRoomArrows(int frame) {
    if (Clip* left = part("Left_btn")) left->setVisible(frame != firstRoomFrame);
    if (Clip* right = part("Right_btn")) right->setVisible(frame != lastRoomFrame);
    for (const char* hidden : {"Up_btn", "Down_btn"}) {
        if (Clip* arrow = part(hidden)) arrow->setVisible(false);
    }
}

void MainTimeline::armRoomArrows() {
    armButton(part("Left_btn"), TouchType::tap, this, &MainTimeline::Left_btnFun);
    armButton(part("Right_btn"), TouchType::tap, this, &MainTimeline::Right_btnFun);
}

void MainTimeline::roomFrame(int frame) {
    stop();
    // Frame 4 takes index 0, "main", and frame 9 index 5, "f5"; another room frame needs another
    // label, or this reads past the array.
    myVar.pframe = kRoomLabels[static_cast<std::size_t>(frame - firstRoomFrame)];
    showRoomArrows(frame);
    armRoomArrows();
    writeLastFrame(myVar, frame);
    coomonfunscalls();
    if (frame == firstRoomFrame) armRateButton();
    // The room wrapper holds one room view a frame; entering it builds the view anew.
    if (Clip* room = part("room")) room->gotoAndStop(frame - firstRoomFrame + 1);
}

void MainTimeline::coomonfunscalls() {
    if (play.once) return;
    EnabledFunc();
    play.once = true;
    clock.startMusic();
    clock.startPlayClock();
    adverts.showSmartBanner();
    armRoomArrows();
    menus.armGameMenu();
    inventory.rebuild();
    if (Clip* offer = part("watch_vid")) offer->setVisible(false);
    armButton(part("walk_btn"), TouchType::tap, &walkthrough, &Walkthrough::walk_fun);
    inventory.giveJoinedPaperIfDue();
}

void MainTimeline::loadbtn_fun() {
    gametimeStart = true;
    gametimePause = false;
    // Cleared so that `coomonfunscalls` does its work again, as an earlier play leaves it set.
    play.once = false;
    clock.restartCountdownTimer();
    adverts.showSmartBanner();
    loadFun(myVar, play);
    myVar.monopen = true;
    int frame = myVar.lastFrame;
    // A stored 10 would open the final screen, so a number outside 4 to 9 becomes 4.
    if (!isRoomFrame(frame)) {
        logLine("the saved game names no room (" + std::to_string(frame) + "); continuing in the first room");
        frame = firstRoomFrame;
    }
    gotoAndStop(frame);
}

void MainTimeline::mg_btn() {
    clock.playSound("button");
    inventory.resetAllLooks();
    // With this down, a connection that returns on the title does not bring back the banner and
    // the sounds.
    gametimeStart = false;
    adverts.destroyAd();
    clock.stopAllSounds();
    clock.stopCountdownTimer();
    clock.stopPlayClock();
    if (Clip* menu = part("menubg")) menu->setY(Menus::hiddenY);
    // Saved before the jump, since the title's script looks at the store to decide what its
    // continue button offers.
    notices.afterSave(saveFun(myVar, play));
    gotoAndStop("playpage");
}

// The rooms' animations went with their clips, and with them the ends that
// would have let input in again.
void MainTimeline::leaveRooms() {
    inventory.resetPickupJoins();
    EnabledFunc();
}

void MainTimeline::frame10() {
    stop();
    leaveRooms();
    armRateButton();
    gametimeStart = false;
    clock.stopPlayClock();
    clock.stopCountdownTimer();
    play.gameStatus = true;
    clock.stopAllSounds();
    adverts.destroyAd();
    if (Clip* total = part("total_txt")) total->setText(std::to_string(play.score));
    armButton(part("again_btn"), TouchType::press, this, &MainTimeline::playNow);
}

void MainTimeline::playNow() {
    resetvaribl();
    // Still true from the final screen, as `resetvaribl` keeps it.
    play.gameStatus = false;
    myVar.reset_fun();
    logFailedSave(clearSavedGame(myVar.so));
    gametimeStart = false;
    adverts.destroyAd();
    gotoAndStop("playpage");
}

void MainTimeline::resetvaribl() {
    // Default fields replace the old ones except for the four copied back: with `min` 3, `sec` 20
    // and five entries in `array`, the time stays and `array` returns to its default. Callers that
    // want `timeCnt` or `gameStatus` cleared do so themselves.
    PlayFields fresh;
    fresh.min = play.min;
    fresh.sec = play.sec;
    fresh.timeCnt = play.timeCnt;
    fresh.gameStatus = play.gameStatus;
    play = fresh;
    total = 34;
}

void MainTimeline::stepRoom(int by) {
    clock.playSound("button");
    inventory.prev();
    const int target = currentFrame() + by;
    // From frame 9 a step of +1 gives 10, the final screen, and from frame 4 a step of -1 gives 3;
    // neither is a room, so the jump is dropped.
    if (isRoomFrame(target)) gotoAndStop(target);
}

void MainTimeline::Right_btnFun() { stepRoom(+1); }
void MainTimeline::Left_btnFun() { stepRoom(-1); }

}  // namespace tessera
