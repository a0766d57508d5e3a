#pragma once

#include "mechanics/inventory_bar.h"
#include "rooms/closeup/closeup_entry.h"

#include <string>
#include <vector>

namespace tessera {

struct MultiStageParams {
    int item = 0;       // the item every stage takes
    FlagList stages{};  // one flag per stage
};

// One target that takes the same item once per stage. Stage s rests on the
// label "s(2s-1)" and, from stage 2 on, starts its animation at "s(2s-2)"
// (stage 1 from frame 2); its animation unlocks one frame before it rests.
// Each resting frame arms the piece that stage uncovered; the target for the
// next stage comes back only once that piece is taken, so no piece is skipped.
// The item's icon hides while a stage plays and goes with the last stage.
class MultiStage : public KindClip<MultiStageParams> {
public:
    using Params = MultiStageParams;
    static constexpr std::string_view kindName = "multi-stage";
    static void check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems) {
        checkItem(row, params.item, problems);
    }

    MultiStage(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        onFrame(1, [this] {
            stop();
            if (stageDone(1)) {
                gotoAndStop(restingFrame(1));
            } else {
                armNextStage(1);
            }
        });
        for (int s = 1; s <= stages(); ++s) addStage(s);
    }

private:
    int stages() const { return params().stages.size(); }
    bool stageDone(int s) { return params().stages.isSet(*myVar(), s); }
    int labelled(int n) const { return frameOf(FrameRef("s" + std::to_string(n)), 0); }
    int restingFrame(int s) const { return labelled(2 * s - 1); }
    int startFrame(int s) const { return s == 1 ? solveStartFrame() : labelled(2 * s - 2); }
    bool pieceTaken(int s) {
        const auto index = static_cast<std::size_t>(s - 1);
        return index >= row().pickups.size() || isSet(*myVar(), row().pickups[index].taken);
    }

    void addStage(int s) {
        onFrame(startFrame(s), [this] { lockInput(); });
        onFrame(restingFrame(s) - 1, [this, s] { stageUnlocked(s); });
        onFrame(restingFrame(s), [this, s] { stageResting(s); });
    }

    void stageUnlocked(int s) {
        unlockInput();
        if (s == stages()) return;
        PlayContext& game = play();
        if (Clip* icon = game.bar().icon(params().item)) icon->setVisible(true);
        game.bar().prev();
    }

    void stageResting(int s) {
        stop();
        resting_ = s;
        armPickups();
        if (s == stages()) return;
        if (stageDone(s + 1)) {
            gotoAndStop(restingFrame(s + 1));
        } else if (pieceTaken(s)) {
            armNextStage(s + 1);
        }
    }

    void pickupTaken(int index) override {
        const int s = index + 1;
        if (s == resting_ && s < stages() && !stageDone(s + 1)) armNextStage(s + 1);
    }

    void armNextStage(int s) {
        next_ = s;
        armTarget("w1", &MultiStage::w1_fun1);
    }

    void w1_fun1() {
        if (!itemSelected(params().item)) return;
        disarmTarget("w1", &MultiStage::w1_fun1);
        PlayContext& game = play();
        const int s = next_;
        params().stages.raise(game.record(), s);
        if (s == stages()) {
            raise(game.record(), row().done);
            game.bar().coomonremo();
        } else if (Clip* icon = game.bar().icon(params().item)) {
            icon->setVisible(false);
        }
        gotoAndPlay(startFrame(s));
    }

    int resting_ = 0;
    int next_ = 1;
};

}  // namespace tessera
