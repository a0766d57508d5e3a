#pragma once

#include "mechanics/inventory_bar.h"
#include "rooms/closeup/closeup_entry.h"
#include "rooms/closeup/template_clip.h"

#include <string>
#include <vector>

namespace tessera {

// How a room-side picture leads on, on its frame 3.
enum class RoomExit {
    none,
    tapToLabel,     // `w1` becomes a button that takes the main timeline to `label`
    endingToLabel,  // frame 3 plays the ending under the input lock, its last frame goes to `label`
};

inline constexpr int doneFrameDefault = 3;

struct RoomPictureParams {
    FlagList mirrors{};  // the slot flags of the board whose progress its `bb` follows
    RoomExit exit = RoomExit::none;
    std::string_view label{};       // main-timeline label it leads to
    int frames = doneFrameDefault;  // more where a step or an ending has frames of its own
};

// The room-side picture of a close-up: frame 1 as first seen, frame 3 once
// the close-up's done flag is set (or the frame of the latest step found set).
// A picture of a slot board shows the board's progress on its own `bb`.
// Where it rests, its pickup pictures whose taken flag is set are hidden and
// live ones can be pressed. It may lead on from frame 3: a `w1` that takes the
// main timeline to a label, or an ending that plays and then goes there.
class RoomPicture : public KindClip<RoomPictureParams> {
public:
    using Params = RoomPictureParams;
    static constexpr std::string_view kindName = "room picture";
    static constexpr int doneFrame = doneFrameDefault;
    static ArtNeeds art(const CloseupRow& row, const Params& params);

    RoomPicture(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] {
            stop();
            mirrorBoard();
            showRecord();
        });
        for (const ResumeStep& step : row().resume) onFrame(frameOf(step.frame, 0), [this] { rest(); });
        if (params().exit == RoomExit::endingToLabel) {
            addEnding();
        } else {
            onFrame(doneFrame, [this] { rest(); });
        }
    }

private:
    // Frame 2 is a frame no state selects.
    int defaultSolveStart() const override { return 3; }
    void showRecord() {
        if (!isSet(*myVar(), row().done)) {
            resumeFromRecord();
        } else if (params().exit == RoomExit::endingToLabel) {
            gotoAndPlay(doneFrame);
        } else {
            gotoAndStop(doneFrame);
        }
    }

    void mirrorBoard() {
        if (!params().mirrors.empty()) showBoardProgress(params().mirrors.highestSet(*myVar()));
    }

    void rest() {
        stop();
        mirrorBoard();
        armPickups(true);
        if (params().exit == RoomExit::tapToLabel && currentFrame() == doneFrame) armTarget("w1", &RoomPicture::w1_fun);
    }

    void w1_fun() {
        disarmTarget("w1", &RoomPicture::w1_fun);
        goToLabel();
    }

    // The ending plays without the player: no room arrows from its first frame.
    void addEnding() {
        onFrame(solveStartFrame(), [this] {
            lockInput();
            hideRoomArrows();
        });
        onFrame(unlockFrame(), [this] { unlockInput(); });
        onFrame(solvedFrame(), [this] {
            stop();
            goToLabel();
        });
    }

    void hideRoomArrows() {
        PlayContext* context = game();
        if (!context) return;
        for (const char* arrow : {"Left_btn", "Right_btn"}) {
            if (Clip* shown = context->part(arrow)) shown->setVisible(false);
        }
    }

    void goToLabel() {
        if (PlayContext* context = game()) context->showScreen(params().label);
    }
};

// On a room-side picture, pickups are pictures that only hide once taken.
std::vector<PickupRow> inert(std::vector<PickupRow> pickups);

// The plain room-side picture of a close-up: frame 3 once `done` is set.
CloseupEntry picture(std::string_view symbol, Flag done, std::vector<PickupRow> pickups = {});

}  // namespace tessera
