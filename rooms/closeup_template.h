#pragma once

#include "mechanics/play_clip.h"
#include "rooms/closeup_flags.h"
#include "rooms/closeup_row.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessera {

class ClipRegistry;

// A row with its flags looked up in the record.
struct CloseupSpec {
    CloseupSpec(const CloseupRow& row, std::vector<std::string>& errors);

    CloseupRow row;
    Flag done;
    Flag shows;
    Flag looked;
    std::vector<std::pair<Flag, FrameRef>> resume;
    FlagList numbered;
    FlagList needs;
    FlagList mirrors;
    std::vector<Flag> taken;  // one per pickup row
};
using CloseupSpecPtr = std::shared_ptr<const CloseupSpec>;

// Binds each row's symbol to the behaviour of its kind. Rows naming flags the
// record lacks are left unbound; the returned lines say why.
std::vector<std::string> registerCloseups(ClipRegistry& registry, PlayContext& play, std::span<const CloseupRow> rows);

// What every template clip shares: its row, frame scripts that several steps
// may add to, the solve animation's frames, the pickups and the tap target.
// A clip keeps no memory between showings; the record holds what lasts.
class TemplateClip : public PlayClip {
public:
    TemplateClip(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec);

protected:
    const CloseupSpec& spec() const { return *spec_; }
    const CloseupRow& row() const { return spec_->row; }
    MyVar* myVar();

    // Appends to the frame's script; a step that leaves the frame ends the rest.
    void onFrame(int frame, std::function<void()> step);
    int frameOf(const FrameRef& frame, int fallback) const;
    int frameOf(const std::optional<FrameRef>& frame, int fallback) const;
    int solvedFrame() const { return frameOf(row().frames.solved, totalFrames()); }
    int unlockFrame() const { return frameOf(row().frames.unlock, solvedFrame() - 1); }
    int solveStartFrame() const;

    // Lock on the first frame, unlock and complete on the unlock frame, stop and
    // arm the pickups on the solved frame.
    void addSolveAnimation();
    // Only the solved frame: stop, set the clue flag it shows, arm the pickups.
    void addSolvedFrame();
    bool hasSolveAnimation() const { return row().frames.unlock.has_value(); }
    virtual void completeAt(Completion completion);
    void lockInput();
    void unlockInput();

    // Frame 1: the done flag sends the clip to its solved frame, else the first
    // step found set (latest first) to its frame. True when it went somewhere.
    bool resumeFromRecord();

    // Look closer: a tap on `w1` shows the view on frame 2 and sets the row's
    // step flag, if it has one; frame 1 goes there directly once it is set.
    void lookCloser();
    bool resumeLookCloser();

    // A slot board's progress: `bb` on frame k+1 for k placed pieces, the slot
    // markers `c1`..`ck` hidden.
    void showBoardProgress(int placed);

    // Arms the pickups of the rows standing on the current frame; with
    // `liveOnly`, those not live stay inert.
    void armPickups(bool liveOnly = false);
    virtual void pickupTaken(int index) { (void)index; }

    // `w1` (or another target) takes taps for `method`.
    template <class T>
    void armTarget(std::string_view name, void (T::*method)()) {
        if (Clip* target = child(name)) {
            target->setHandCursor(true);
            target->addListener(TouchType::tap, static_cast<T*>(this), method);
        }
    }
    template <class T>
    void disarmTarget(std::string_view name, void (T::*method)()) {
        if (Clip* target = child(name)) {
            target->removeListener(TouchType::tap, static_cast<T*>(this), method);
            target->setHandCursor(false);
        }
    }
    bool itemSelected();

private:
    void runFrame(int frame);

    CloseupSpecPtr spec_;
    std::map<int, std::vector<std::function<void()>>> steps_;
};

}  // namespace tessera
