/*
 * Gives close-up clips their frame scripts, record lookups and pickups. A subclass queues steps
 * with onFrame, and runFrame plays them in the order they were added once the clip is on that
 * frame. The steps read and raise flags in the game's record, which also decides where a reopened
 * clip resumes. Outside a game myVar() is null, so the code here tests it before use.
 */
#include "rooms/closeup/template_clip.h"

#include "mechanics/hotspot_host.h"
#include "mechanics/inventory_bar.h"
#include "mechanics/pickup.h"

namespace tessera {

TemplateClip::TemplateClip(const ClipInit& init, PlayContext& play, std::shared_ptr<const CloseupRow> row)
    : PlayClip(init, play), row_(std::move(row)) {}

MyVar* TemplateClip::myVar() {
    PlayContext* context = game();
    return context ? &context->record() : nullptr;
}

void TemplateClip::onFrame(int frame, std::function<void()> step) {
    if (frame < 1 || frame > totalFrames()) return;
    // The frame script is added once, with the first step; later steps only join the list it
    // reads. No step may be added to a frame while that frame's list is running, because push_back
    // can invalidate the loop in runFrame.
    std::vector<std::function<void()>>& list = steps_[frame];
    if (list.empty()) addFrameScript(frame, [this, frame] { runFrame(frame); });
    list.push_back(std::move(step));
}

// A clip shown outside a game (no main timeline) stays a picture.
void TemplateClip::runFrame(int frame) {
    if (!game()) return;
    const ClipPtr keep = shared_from_this();
    for (const auto& step : steps_[frame]) {
        if (disposed() || currentFrame() != frame) return;
        step();
    }
}

int TemplateClip::frameOf(const FrameRef& frame, int fallback) const { return resolveFrame(frame).value_or(fallback); }

int TemplateClip::frameOf(const std::optional<FrameRef>& frame, int fallback) const {
    return frame ? frameOf(*frame, fallback) : fallback;
}

void TemplateClip::lockInput() {
    if (PlayContext* context = game()) context->lockInput();
}

void TemplateClip::unlockInput() {
    if (PlayContext* context = game()) context->unlockInput();
}

void TemplateClip::addSolveAnimation(std::function<void()> atUnlock) {
    // With 12 frames, none named in the row and the default start of 2, input locks on 2, unlocks
    // on 11 and the clip rests on 12. With 3 frames, lock and unlock share frame 2, so the lock
    // must be queued first.
    onFrame(solveStartFrame(), [this] { lockInput(); });
    onFrame(unlockFrame(), [this, atUnlock = std::move(atUnlock)] {
        unlockInput();
        if (atUnlock) atUnlock();
    });
    addSolvedFrame();
}

void TemplateClip::addSolvedFrame() {
    onFrame(solvedFrame(), [this] {
        stop();
        if (MyVar* record = myVar()) raise(*record, row().shows);
        armPickups();
    });
}

void TemplateClip::closeCloseup() {
    Clip* hotspot = parent();
    // The host is looked for two levels up, as the parent of the clip's parent; if there is no
    // HotspotHost there, nothing closes.
    if (auto* host = dynamic_cast<HotspotHost*>(hotspot ? hotspot->parent() : nullptr)) host->endFun();
}

bool TemplateClip::resumeFromRecord() {
    const MyVar* record = myVar();
    if (!record) return false;
    if (isSet(*record, row().done)) {
        gotoAndStop(solvedFrame());
        return true;
    }
    for (const ResumeStep& step : row().resume) {
        if (isSet(*record, step.flag)) {
            gotoAndStop(step.frame);
            return true;
        }
    }
    return false;
}

void TemplateClip::lookCloser(Flag looked) {
    if (MyVar* record = myVar()) raise(*record, looked);
    gotoAndStop(2);
}

bool TemplateClip::resumeLookCloser(Flag looked) {
    if (resumeFromRecord()) return true;
    const MyVar* record = myVar();
    if (!record || !isSet(*record, looked)) return false;
    gotoAndStop(2);
    return true;
}

void TemplateClip::showBoardProgress(int placed) {
    if (Clip* progress = child("bb")) progress->gotoAndStop(placed + 1);
    for (int k = 1; k <= placed; ++k) {
        if (Clip* marker = child("c" + std::to_string(k))) marker->setVisible(false);
    }
}

int TemplateClip::numberOf(const Clip* tapped, int count, std::string_view prefix) const {
    for (int num = 1; num <= count; ++num) {
        // A child that is missing comes back null, and the test on `tapped` keeps a null tap from
        // matching it.
        if (tapped && numbered(num, prefix) == tapped) return num;
    }
    return 0;
}

void TemplateClip::takeAway(std::optional<Removal> removal) {
    PlayContext* context = game();
    if (context && removal) context->bar().takeAwayBy(*removal);
}

bool TemplateClip::itemSelected(int item) {
    PlayContext* context = game();
    return context && context->bar().isSelected(item);
}

// --- Pickups ----------------------------------------------------------------

void TemplateClip::armPickups(bool liveOnly) {
    MyVar* record = myVar();
    if (!record) return;
    for (std::size_t k = 0; k < row().pickups.size(); ++k) {
        const PickupRow& each = row().pickups[k];
        Clip* pickup = child(each.child);
        bool& taken = record->*each.taken;
        // A pickup already taken skips this branch even when it is not live, and still goes
        // through armPickup.
        if (pickup && liveOnly && !each.live && !taken) {
            pickup->setMouseEnabled(false);
            continue;
        }
        // The callback holds the clip weakly, so an armed pickup does not keep its close-up alive.
        const std::weak_ptr<Clip> self = weak_from_this();
        const std::optional<Removal> usedUp = each.usedUp;
        const int after = each.after;
        armPickup(play(), pickup, taken, each.item, [self, k, usedUp, after] {
            const auto clip = std::static_pointer_cast<TemplateClip>(self.lock());
            if (!clip) return;
            if (PlayContext* context = clip->game(); context && usedUp) context->bar().takeAwayBy(*usedUp);
            // The move comes before pickupTaken, so an override runs after the clip has been sent
            // to `after`; 0 means no move.
            if (after > 0) clip->gotoAndStop(after);
            clip->pickupTaken(static_cast<int>(k));
        });
    }
}

}  // namespace tessera
