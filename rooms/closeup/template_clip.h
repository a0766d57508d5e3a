#pragma once

#include "mechanics/play_clip.h"
#include "rooms/closeup/art_needs.h"
#include "rooms/closeup/closeup_row.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

// What every close-up clip shares: its row, frame scripts that several steps
// may add to, the solve animation's frames, the pickups and the tap target.
// A clip keeps no memory between showings; the record holds what lasts.
class TemplateClip : public PlayClip {
public:
    TemplateClip(const ClipInit& init, PlayContext& play, std::shared_ptr<const CloseupRow> row);

protected:
    const CloseupRow& row() const { return *row_; }
    MyVar* myVar();

    // Appends to the frame's script; a step that leaves the frame ends the rest.
    void onFrame(int frame, std::function<void()> step);
    int frameOf(const FrameRef& frame, int fallback) const;
    int frameOf(const std::optional<FrameRef>& frame, int fallback) const;
    int solvedFrame() const { return frameOf(row().frames.solved, totalFrames()); }
    int unlockFrame() const { return frameOf(row().frames.unlock, solvedFrame() - 1); }
    int solveStartFrame() const { return frameOf(row().frames.solveStart, defaultSolveStart()); }
    // Where the solve animation starts when the row does not say.
    virtual int defaultSolveStart() const { return 2; }

    // Lock on the first frame; on the unlock frame unlock and run `atUnlock`;
    // stop and arm the pickups on the solved frame.
    void addSolveAnimation(std::function<void()> atUnlock = {});
    // Only the solved frame: stop, set the clue flag it shows, arm the pickups.
    void addSolvedFrame();
    bool hasSolveAnimation() const { return row().frames.unlock.has_value(); }
    // The room view that opened this close-up closes it (`endFun`).
    void closeCloseup();
    void lockInput();
    void unlockInput();

    // Frame 1: the done flag sends the clip to its solved frame, else the first
    // step found set (latest first) to its frame. True when it went somewhere.
    bool resumeFromRecord();

    // Look closer: a tap on `w1` shows the view on frame 2 and sets the step
    // flag `looked`, if any; frame 1 goes there directly once it is set.
    void lookCloser(Flag looked);
    bool resumeLookCloser(Flag looked);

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
    bool itemSelected(int item);
    // A fixed item taken away, selected or not.
    void takeAway(std::optional<Removal> removal);

    // Numbered children `d1`..`dN` (dials, buttons, pieces; `m1`.. for tiles):
    // each a button whose taps go to `method`; numberOf tells which one a tap
    // was on (0 for none of them).
    Clip* numbered(int num, std::string_view prefix = "d") const {
        return child(std::string(prefix) + std::to_string(num));
    }
    int numberOf(const Clip* tapped, int count, std::string_view prefix = "d") const;
    template <class T>
    void armNumbered(int count, void (T::*method)(const TouchEvent&), std::string_view prefix = "d") {
        for (int num = 1; num <= count; ++num) {
            if (Clip* each = numbered(num, prefix)) {
                each->setMouseEnabled(true);
                each->setHandCursor(true);
                each->addListener(TouchType::tap, static_cast<T*>(this), method);
            }
        }
    }
    template <class T>
    void disarmNumbered(Clip& each, void (T::*method)(const TouchEvent&)) {
        each.removeListener(TouchType::tap, static_cast<T*>(this), method);
        each.setMouseEnabled(false);
        each.setHandCursor(false);
    }
    template <class T>
    void disarmNumbered(int count, void (T::*method)(const TouchEvent&), std::string_view prefix = "d") {
        for (int num = 1; num <= count; ++num) {
            if (Clip* each = numbered(num, prefix)) disarmNumbered(*each, method);
        }
    }

private:
    void runFrame(int frame);

    std::shared_ptr<const CloseupRow> row_;
    std::map<int, std::vector<std::function<void()>>> steps_;
};

// A row with a kind's own parameters, shared by every clip made from it.
template <class Params>
struct KindRow {
    CloseupRow row;
    Params params;
};

// The base of a close-up kind: the template with the kind's parameters. A kind
// may hide `art` and `check` with its own.
template <class Params>
class KindClip : public TemplateClip {
public:
    using Data = std::shared_ptr<const KindRow<Params>>;

    KindClip(const ClipInit& init, PlayContext& play, const Data& data)
        : TemplateClip(init, play, std::shared_ptr<const CloseupRow>(data, &data->row)), data_(data) {}

    // What the kind looks for in the art.
    static ArtNeeds art(const CloseupRow&, const Params&) { return {}; }
    // Lines for what the catalogue cannot back; the row is then left unbound.
    static void check(const CloseupRow&, const Params&, std::vector<std::string>&) {}

protected:
    const Params& params() const { return data_->params; }

private:
    Data data_;
};

}  // namespace tessera
