#include "rooms/closeup_kinds.h"
#include "mechanics/inventory_bar.h"

namespace tessera {
namespace {

constexpr int doneFrame = 3;

// The room-side picture of a close-up: frame 1 as first seen, frame 3 once
// the close-up's done flag is set (or the frame of the latest step found set).
// A picture of a slot board shows the board's progress on its own `bb`.
// Where it rests, its pickup pictures whose taken flag is set are hidden and
// live ones can be pressed. It may lead on from frame 3: a `w1` that takes the
// main timeline to a label, or an ending that plays and then goes there.
class RoomPicture : public TemplateClip {
public:
    RoomPicture(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) : TemplateClip(init, play, std::move(spec)) {
        onFrame(1, [this] {
            stop();
            mirrorBoard();
            showRecord();
        });
        for (const ResumeStep& step : row().resume) onFrame(frameOf(step.frame, 0), [this] { rest(); });
        if (row().exit == RoomExit::endingToLabel) {
            addEnding();
        } else {
            onFrame(doneFrame, [this] { rest(); });
        }
    }

private:
    void showRecord() {
        if (!isSet(*myVar(), spec().done)) {
            resumeFromRecord();
        } else if (row().exit == RoomExit::endingToLabel) {
            gotoAndPlay(doneFrame);
        } else {
            gotoAndStop(doneFrame);
        }
    }

    void mirrorBoard() {
        if (!spec().mirrors.empty()) showBoardProgress(spec().mirrors.highestSet(*myVar()));
    }

    void rest() {
        stop();
        mirrorBoard();
        armPickups(true);
        if (row().exit == RoomExit::tapToLabel && currentFrame() == doneFrame) armTarget("w1", &RoomPicture::w1_fun);
    }

    void w1_fun() {
        disarmTarget("w1", &RoomPicture::w1_fun);
        goToLabel();
    }

    void addEnding() {
        onFrame(solveStartFrame(), [this] { lockInput(); });
        onFrame(unlockFrame(), [this] { unlockInput(); });
        onFrame(solvedFrame(), [this] {
            stop();
            goToLabel();
        });
    }

    void goToLabel() {
        if (PlayContext* context = game()) context->showScreen(row().label);
    }
};

}  // namespace

ClipPtr makeRoomPicture(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec) {
    return std::make_shared<RoomPicture>(init, play, std::move(spec));
}

}  // namespace tessera
