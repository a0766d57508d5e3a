/*
 * Turns table rows into clips bound by symbol, and holds the behaviour those clips share.
 * registerCloseups resolves each row's flag names into a CloseupSpec, checks its items and binds a
 * maker for its kind. The clips then queue steps by frame, and these steps use the spec to read
 * and raise flags in the game's record. A clip made from a bound row can therefore count on its
 * flag names having been resolved.
 */
#include "rooms/closeup_template.h"

#include "mechanics/hotspot_host.h"
#include "mechanics/inventory_bar.h"
#include "mechanics/item_catalogue.h"
#include "mechanics/pickup.h"
#include "platform/clip_registry.h"
#include "rooms/closeup_kinds.h"

#include <algorithm>

namespace tessera {

// `row` is declared first, so the other members can read the copy. The copy's string_views still
// point at the source's text, which must outlive the spec.
CloseupSpec::CloseupSpec(const CloseupRow& source, std::vector<std::string>& errors)
    : row(source),
      done(resolveFlag(row.done, row.symbol, errors)),
      shows(resolveFlag(row.shows, row.symbol, errors)),
      looked(resolveFlag(row.looked, row.symbol, errors)),
      numbered(row.numbered, row.symbol, errors),
      needs(row.needs, row.symbol, errors),
      mirrors(row.mirrors, row.symbol, errors) {
    for (const ResumeStep& step : row.resume) resume.emplace_back(resolveFlag(step.flag, row.symbol, errors), step.frame);
    // An entry is pushed even when the name fails to resolve, so taken[k] belongs to pickups[k].
    for (const PickupRow& pickup : row.pickups) taken.push_back(resolveFlag(pickup.taken, row.symbol, errors));
}

namespace {

using Maker = ClipPtr (*)(const ClipInit&, PlayContext&, CloseupSpecPtr);

Maker makerOf(CloseupKind kind) {
    switch (kind) {
        case CloseupKind::itemTarget: return makeItemTarget;
        case CloseupKind::lookCloser: return makeLookCloser;
        case CloseupKind::completedByChildren: return makeCompletedByChildren;
        case CloseupKind::pickupsOnly: return makePickupsOnly;
        case CloseupKind::slotBoard: return makeSlotBoard;
        case CloseupKind::multiStage: return makeMultiStage;
        case CloseupKind::dialLock: return makeDialLock;
        case CloseupKind::roomPicture: return makeRoomPicture;
    }
    // The cases cover the listed kinds, so this is reached only by a value outside the enum.
    return makeItemTarget;
}

void checkItems(const CloseupRow& row, std::vector<std::string>& errors) {
    // Item 0 passes for the row itself, as a row may have no item, but a pickup's number gets no
    // such exception.
    const auto bad = [&](int item) { return item != 0 && !isItemNumber(item); };
    const bool badPickup = std::ranges::any_of(row.pickups, [&](const PickupRow& p) { return !isItemNumber(p.item); });
    if (bad(row.item) || badPickup) errors.push_back(std::string(row.symbol) + ": names no item of the catalogue");
    // An empty name resolves to no flag without an error, yet armPickups uses the flag
    // unconditionally, so it has to be refused here.
    if (std::ranges::any_of(row.pickups, [](const PickupRow& p) { return p.taken.empty(); })) {
        errors.push_back(std::string(row.symbol) + ": a pickup needs its taken flag");
    }
    // A list of flag names is not enough for a slot board; `numbered` must hold a series.
    if (row.kind == CloseupKind::slotBoard && (!isCounted(row.item) || !row.numbered.series)) {
        errors.push_back(std::string(row.symbol) + ": a slot board needs a counted item and a flag series");
    }
}

}  // namespace

std::vector<std::string> registerCloseups(ClipRegistry& registry, PlayContext& play, std::span<const CloseupRow> rows) {
    std::vector<std::string> errors;
    for (const CloseupRow& row : rows) {
        const std::size_t before = errors.size();
        auto spec = std::make_shared<const CloseupSpec>(row, errors);
        checkItems(row, errors);
        // Any line added by the spec or by checkItems leaves this row unbound, while the loop goes
        // on to the next one.
        if (errors.size() != before) continue;
        const Maker make = makerOf(row.kind);
        // The clips made for a symbol share one spec, which the binding keeps alive. `play` is
        // held by reference and must outlive the binding.
        registry.bind(std::string(row.symbol), [make, &play, spec](const ClipInit& init) { return make(init, play, spec); });
    }
    return errors;
}

// --- The template's shared parts -------------------------------------------

TemplateClip::TemplateClip(const ClipInit& init, PlayContext& play, CloseupSpecPtr spec)
    : PlayClip(init, play), spec_(std::move(spec)) {}

MyVar* TemplateClip::myVar() {
    PlayContext* context = game();
    return context ? &context->record() : nullptr;
}

void TemplateClip::onFrame(int frame, std::function<void()> step) {
    if (frame < 1 || frame > totalFrames()) return;
    std::vector<std::function<void()>>& list = steps_[frame];
    if (list.empty()) addFrameScript(frame, [this, frame] { runFrame(frame); });
    list.push_back(std::move(step));
}

// A clip shown outside a game (no main timeline) stays a picture.
void TemplateClip::runFrame(int frame) {
    if (!game()) return;
    // Keeps the clip alive through the loop, even if a step drops the last other reference.
    const ClipPtr keep = shared_from_this();
    for (const auto& step : steps_[frame]) {
        if (disposed() || currentFrame() != frame) return;
        step();
    }
}

int TemplateClip::frameOf(const FrameRef& frame, int fallback) const { return resolveFrame(frame).value_or(fallback); }

// A frame the row leaves out and one that does not resolve in this clip both give the fallback.
int TemplateClip::frameOf(const std::optional<FrameRef>& frame, int fallback) const {
    return frame ? frameOf(*frame, fallback) : fallback;
}

// Frame 2 of a dial lock is its dial view; that of a room-side picture a
// frame no state selects.
int TemplateClip::solveStartFrame() const {
    const bool frame2Taken = row().kind == CloseupKind::dialLock || row().kind == CloseupKind::roomPicture;
    // In a 10-frame clip whose row names no frames, a dial lock runs its solve animation from 3
    // and an item target from 2; both unlock on 9 and stop on 10.
    return frameOf(row().frames.solveStart, frame2Taken ? 3 : 2);
}

void TemplateClip::lockInput() {
    if (PlayContext* context = game()) context->lockInput();
}

void TemplateClip::unlockInput() {
    if (PlayContext* context = game()) context->unlockInput();
}

void TemplateClip::addSolveAnimation() {
    onFrame(solveStartFrame(), [this] { lockInput(); });
    onFrame(unlockFrame(), [this] {
        unlockInput();
        completeAt(row().completion);
    });
    addSolvedFrame();
}

void TemplateClip::addSolvedFrame() {
    onFrame(solvedFrame(), [this] {
        stop();
        if (MyVar* record = myVar()) raise(*record, spec().shows);
        armPickups();
    });
}

void TemplateClip::completeAt(Completion completion) {
    // Only `close` acts here; `stay` needs nothing more, and a kind that hands on has to override
    // this.
    if (completion != Completion::close) return;
    Clip* hotspot = parent();
    if (auto* host = dynamic_cast<HotspotHost*>(hotspot ? hotspot->parent() : nullptr)) host->endFun();
}

bool TemplateClip::resumeFromRecord() {
    const MyVar* record = myVar();
    if (!record) return false;
    // The done flag outranks the resume steps. Among those the first one set wins: with flags for
    // frames 5 and 3 both set and listed in that order, the clip goes to 5.
    if (isSet(*record, spec().done)) {
        gotoAndStop(solvedFrame());
        return true;
    }
    for (const auto& [flag, frame] : spec().resume) {
        if (isSet(*record, flag)) {
            gotoAndStop(frame);
            return true;
        }
    }
    return false;
}

void TemplateClip::lookCloser() {
    if (MyVar* record = myVar()) raise(*record, spec().looked);
    gotoAndStop(2);
}

bool TemplateClip::resumeLookCloser() {
    if (resumeFromRecord()) return true;
    const MyVar* record = myVar();
    // A row without a step flag has a null `looked`, which isSet reports as false, so frame 1
    // stays and waits for its tap.
    if (!record || !isSet(*record, spec().looked)) return false;
    gotoAndStop(2);
    return true;
}

void TemplateClip::showBoardProgress(int placed) {
    if (Clip* progress = child("bb")) progress->gotoAndStop(placed + 1);
    // Markers are only hidden, never shown again. With 2 placed, `bb` goes to frame 3 and `c1` and
    // `c2` vanish; with 0, `bb` goes to frame 1 and the markers are left alone.
    for (int k = 1; k <= placed; ++k) {
        if (Clip* marker = child("c" + std::to_string(k))) marker->setVisible(false);
    }
}

bool TemplateClip::itemSelected() {
    PlayContext* context = game();
    return context && context->bar().isSelected(row().item);
}

// --- Pickups ----------------------------------------------------------------

void TemplateClip::armPickups(bool liveOnly) {
    MyVar* record = myVar();
    if (!record) return;
    for (std::size_t k = 0; k < row().pickups.size(); ++k) {
        Clip* pickup = child(row().pickups[k].child);
        // A reference into the record itself, not a copy, is what armPickup receives.
        bool& taken = record->*spec().taken[k];
        if (pickup && liveOnly && !row().pickups[k].live && !taken) {
            pickup->setMouseEnabled(false);
            continue;
        }
        // The callback locks this weak pointer when it runs and does nothing if the clip is gone.
        // It carries its own copy of `usedUp` and the pickup's index.
        const std::weak_ptr<Clip> self = weak_from_this();
        const std::optional<Removal> usedUp = row().pickups[k].usedUp;
        armPickup(play(), pickup, taken, row().pickups[k].item, [self, k, usedUp] {
            const auto clip = std::static_pointer_cast<TemplateClip>(self.lock());
            if (!clip) return;
            if (PlayContext* context = clip->game(); context && usedUp) context->bar().takeAwayBy(*usedUp);
            clip->pickupTaken(static_cast<int>(k));
        });
    }
}

}  // namespace tessera
