#pragma once

#include "ads/advertising.h"
#include "ads/walkthrough.h"
#include "mechanics/inventory_bar.h"
#include "platform/clip.h"
#include "shell/connectivity.h"
#include "shell/game_context.h"
#include "shell/menus.h"
#include "shell/play_clock.h"
#include "shell/player_notice.h"
#include "state/play_fields.h"

#include <string_view>

namespace tessera {

// The main timeline, bound to the document symbol `Ads`: ten frames, one a screen, and the
// play fields and operations that start, continue, leave and restart a game.
// Every frame script stops it; it moves only by explicit jumps.
class MainTimeline : public Clip {
public:
    static constexpr int splashFrame = 1;
    static constexpr int firstRoomFrame = 4;
    static constexpr int lastRoomFrame = 9;
    static constexpr int finalFrame = 10;

    MainTimeline(const ClipInit& init, GameContext& context);
    ~MainTimeline() override;

    GameContext& context;
    MyVar& myVar;
    Services& services;

    // Play fields (the saved ones live in `play`).
    PlayFields play;
    bool gametimeStart = false;
    bool gametimePause = false;
    bool timedeactive = false;
    bool ef_mut = false;
    bool adStatus = false;
    bool hasWifi = false;
    bool hasMobile = false;
    int total = 34;
    bool DragClip = false;

    // The parts of the shell and of the ads side, each with its own operations.
    PlayClock clock;
    Connectivity connectivity;
    Menus menus;
    Advertising adverts;
    Walkthrough walkthrough;
    InventoryBar inventory;
    PlayerNotice notices;

    // Operations of the screens, by their authored names.
    void playNow1();         // title's play: a new game, on to the instructions
    void nxtpage();          // instructions' next: play starts in room 1
    void loadbtn_fun();      // title's continue: the saved game, in its room
    void coomonfunscalls();  // first room entry of a play: music, clock, banner, menu, bar
    void mg_btn();           // in-game menu's home: saves and goes back to the title
    void playNow();          // final screen's again: a new game from the title
    void resetvaribl();      // the play fields back to their start, the clock's kept
    void Right_btnFun();     // the next room
    void Left_btnFun();      // the room before

    // The input lock: one switch, not a count.
    void DisabledFunc() { setMouseChildren(false); }
    void EnabledFunc() { setMouseChildren(true); }

    bool inRooms() const { return currentFrame() >= firstRoomFrame && currentFrame() <= lastRoomFrame; }
    // A child of the main timeline that the current frame holds, or null.
    Clip* part(std::string_view instanceName) const { return child(instanceName); }

private:
    void frame1();
    void frame2();
    void frame3();
    void roomFrame(int frame);
    void frame10();
    void leaveRooms();
    void armRateButton();
    void armRoomArrows();
    void showRoomArrows(int frame);
    void stepRoom(int by);
};

// The main timeline of whichever game a clip belongs to.
MainTimeline& mainTimeline(Clip& clip);

}  // namespace tessera
