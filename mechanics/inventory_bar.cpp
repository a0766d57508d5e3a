/*
 * Keeps the held items, the icons' looks and places and the count texts in step with the play
 * record. A pickup first changes the list or the counter, then runs a chain of tweens; the end of
 * the chain lays the bar out and gives input back. Selection is held in no number: it is read from
 * the frame an icon stands on, while a weak reference remembers the icon pressed last for a later
 * removal. Clips are looked up by name at each use, so steps on a clip that is absent are skipped.
 */
#include "mechanics/inventory_bar.h"

#include "mechanics/inventory_clips.h"
#include "mechanics/play_context.h"
#include "platform/log.h"
#include "platform/runtime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tessera {
namespace {

// Frame numbers shared by icons and slot markers. isSelected reads the frame back, so the icon's
// frame is the selection itself, not only its picture.
constexpr int normalLook = 1;
constexpr int selectedLook = 2;

constexpr double pickupGlowStartScale = 1.2;
constexpr double pickupGlowAlpha = 0.7;
constexpr double pickupFlyerScale = 1.5;
constexpr double landingFlyerScale = 0.4;
constexpr double newestIconStartScale = 0.8;
constexpr double countedFlyerScale = 1.8;
constexpr std::int64_t glowHoldMs = 100;

ClipPtr ptr(Clip& clip) { return clip.shared_from_this(); }

// Counters are doubles, and std::to_string on 2.0 would give "2.000000"; rounding to an integer
// first gives "2".
std::string wholeNumber(double value) { return std::to_string(std::llround(value)); }

constexpr std::string_view iconPrefix = "md";
constexpr std::string_view markerPrefix = "nn";

// For each number up to item::count, the strip's first child named `prefix` and
// that number, as child() finds it, from one pass over the strip.
using Numbered = std::array<Clip*, item::count + 1>;
// The array has one place more than there are items, so it fits both icons counted from 1 and
// markers counted from 0. Numbers without a child stay null. The pointers are borrowed from the
// strip and are meant for use within the calling method.
Numbered numberedChildren(const Clip* strip, std::string_view prefix) {
    Numbered found{};
    if (!strip) return found;
    for (const ClipPtr& c : strip->children()) {
        const std::string_view name = c->name();
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = name.substr(prefix.size());
        // from_chars accepts a minus sign, so the first character is checked here; n can then
        // never be negative when it becomes an index.
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') continue;
        if (digits.front() == '0' && digits.size() > 1) continue;  // "md01" is no icon's name
        int n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest of the name must be a number within the array: "md7" passes, "md7x" stops
        // early and "md35" is past the last item.
        if (error != std::errc{} || end != digits.data() + digits.size() || n > item::count) continue;
        if (!found[static_cast<std::size_t>(n)]) found[static_cast<std::size_t>(n)] = c.get();
    }
    return found;
}

}  // namespace

std::string iconName(int item) { return std::string(iconPrefix) + std::to_string(item); }
// Slots count from 0 while items count from 1: the newest item, whatever its number, belongs on
// "nn0".
std::string markerName(int slot) { return std::string(markerPrefix) + std::to_string(slot); }

// The list belongs to the play context; a change made through this reference is made there, with
// no copy to write back.
IntList& InventoryBar::list() { return play_.heldItems(); }
const IntList& InventoryBar::items() const { return play_.heldItems(); }

Clip* InventoryBar::content() const { return play_.part("pannals.content"); }

Clip* InventoryBar::icon(int item) const {
    Clip* strip = content();
    return strip ? strip->child(iconName(item)) : nullptr;
}

Clip* InventoryBar::marker(int slot) const {
    Clip* strip = content();
    return strip ? strip->child(markerName(slot)) : nullptr;
}

Clip* InventoryBar::flyer() const { return play_.part("called"); }
Clip* InventoryBar::glow() const { return play_.part("drops"); }

// With Markers::inUse the number of markers reset follows the list's present length, so call this
// before an item is removed. With three items held it resets nn0 to nn2; after a removal it would
// stop at nn1 and leave a highlight on nn2. Without showIcons, visibility is left as it was.
void InventoryBar::showNormal(Markers markers, bool showIcons) {
    const Clip* const strip = content();
    const Numbered icons = numberedChildren(strip, iconPrefix);
    for (int n = 1; n <= item::count; ++n) {
        if (Clip* each = icons[static_cast<std::size_t>(n)]) {
            each->gotoAndStop(normalLook);
            if (showIcons) each->setVisible(true);
        }
    }
    const Numbered markersFound = numberedChildren(strip, markerPrefix);
    const int count = markers == Markers::all ? item::count : static_cast<int>(items().size());
    for (std::size_t k = 0; k < static_cast<std::size_t>(count) && k < markersFound.size(); ++k) {
        if (Clip* each = markersFound[k]) each->gotoAndStop(normalLook);
    }
}

void InventoryBar::prev() { showNormal(Markers::inUse, true); }
void InventoryBar::clearSelectionLooks() { showNormal(Markers::inUse, false); }
void InventoryBar::resetAllLooks() { showNormal(Markers::all, false); }

// The place in the list decides the slot: a list of 8, 3, 1 puts md8 on nn0, md3 on nn1 and md1 on
// nn2. Icons outside the list are not moved, so whoever removes an item must also move its icon
// away.
void InventoryBar::funloop() {
    const Clip* const strip = content();
    const Numbered icons = numberedChildren(strip, iconPrefix);
    const Numbered markers = numberedChildren(strip, markerPrefix);
    const IntList& held = items();
    for (std::size_t k = 0; k < held.size() && k < markers.size(); ++k) {
        // A list entry that is no item number would index outside the array. It is passed over,
        // and the entries after it keep their own slots.
        Clip* each = isItemNumber(held[k]) ? icons[static_cast<std::size_t>(held[k])] : nullptr;
        const Clip* place = markers[k];
        if (each && place) each->setPosition(place->x(), place->y());
    }
}

// --- Pickup ---------------------------------------------------------------

void InventoryBar::subtakeInv(int item) {
    // Tested before input is locked, so a refused pickup returns with nothing to unlock.
    if (!isItemNumber(item)) {
        logLine("no item " + std::to_string(item) + " to pick up");
        return;
    }
    play_.lockInput();
    play_.playSound("object");
    removeFromList(item);  // an item stands in the list at most once
    // The front of the list is the newest item: picking up 8 with 3, 1 held gives 8, 3, 1, and the
    // older icons move on by one slot at the next funloop.
    list().insert(list().begin(), item);
    showNormal(Markers::inUse, false);
    if (Clip* newIcon = icon(item)) newIcon->setY(landingIconY);

    Clip* strip = content();
    Clip* flying = flyer();
    Clip* burst = glow();
    // The animation needs all three clips. Without them the pickup goes straight to its last step,
    // which still lays out the bar and unlocks input.
    if (!strip || !flying || !burst) {
        newscale();
        return;
    }
    const Point touch = play_.runtime().stage().touchPoint();
    flying->setAlpha(1);
    flying->setVisible(true);
    // The flyer's frame number is the item number, so this picks the picture it carries.
    flying->gotoAndStop(item);
    flying->setPosition(touch.x, touch.y);
    flying->setScale(0);
    burst->setPosition(flyerCentre.x, flyerCentre.y);
    burst->setAlpha(0);
    burst->setScale(pickupGlowStartScale);

    Tweener& tweens = play_.runtime().tweens();
    // Brings the strip back to its top, where slot 0 waits for the new icon.
    tweens.to(ptr(*strip), 0.2, {{Prop::y, 0}});
    tweens.to(ptr(*burst), 0.3, {{Prop::alpha, pickupGlowAlpha}}, {Ease::quadOut, [this] { joinPickupTweens(); }});
    std::vector<To> toCentre = scaleTo(pickupFlyerScale);
    toCentre.push_back({Prop::x, flyerCentre.x});
    toCentre.push_back({Prop::y, flyerCentre.y});
    tweens.to(ptr(*flying), 0.3, toCentre, {Ease::quadOut, [this] { joinPickupTweens(); }});
}

// The glow and the flyer reach the centre each in their own time; the burst
// waits for whichever comes last.
void InventoryBar::joinPickupTweens() {
    // The first arrival raises the count to 1 and stops here; the second makes it 2, clears it for
    // the next pickup and starts the flare.
    if (++pickupJoins_ < 2) return;
    pickupJoins_ = 0;
    Clip* flying = flyer();
    Clip* burst = glow();
    if (!flying || !burst) return;
    burst->setPosition(flying->x(), flying->y());
    burst->setScale(pickupGlowStartScale);
    std::vector<To> flare = scaleTo(1);
    flare.push_back({Prop::alpha, 1});
    play_.runtime().tweens().to(ptr(*burst), 0.3, flare, {Ease::bounceOut, [this] {
                                                              // The clock gets a weak reference, so the wait does
                                                              // not keep the flyer alive.
                                                              if (Clip* stillFlying = flyer()) {
                                                                  play_.runtime().clock().after(
                                                                      glowHoldMs, [this] { landFlyer(); },
                                                                      stillFlying->weak_from_this());
                                                              }
                                                          }});
}

void InventoryBar::landFlyer() {
    Clip* flying = flyer();
    if (Clip* burst = glow()) burst->setX(offStageX);
    play_.lockInput();
    if (!flying) return;
    std::vector<To> toBar = scaleTo(landingFlyerScale);
    toBar.push_back({Prop::x, flyerLanding.x});
    toBar.push_back({Prop::y, flyerLanding.y});
    play_.runtime().tweens().to(ptr(*flying), 0.4, toBar, {Ease::sineIn, [this] { flyerArrived(); }});
}

// Both helper clips are parked by moving them off stage, not by hiding them, and the flyer's scale
// is restored from 0.4 to 1. Only then does the real icon take over in newscale.
void InventoryBar::flyerArrived() {
    if (Clip* flying = flyer()) {
        flying->setX(offStageX);
        flying->setScale(1);
    }
    if (Clip* burst = glow()) burst->setX(offStageX);
    newscale();
}

// Layout comes before the bounce, so the icon grows in its own slot. Input returns at once when
// there is no icon to show, otherwise when the half-second tween ends.
void InventoryBar::newscale() {
    funloop();
    Clip* newest = items().empty() ? nullptr : icon(items().front());
    if (!newest) {
        play_.unlockInput();
        return;
    }
    newest->setScale(newestIconStartScale);
    play_.runtime().tweens().to(ptr(*newest), 0.5, scaleTo(1), {Ease::bounceOut, [this] { play_.unlockInput(); }});
}

// --- Counted pickup -------------------------------------------------------

void InventoryBar::subtakeInv1(int item) {
    // Besides refusing before the lock, this guards the dereference below: counterOf gives null
    // for an item that is not counted.
    if (!isCounted(item)) {
        logLine("item " + std::to_string(item) + " is not counted");
        return;
    }
    // Counted at once, so a game saved while the flyer is on its way keeps the
    // piece; only the count text waits for the flyer.
    *counterOf(play_.record(), item) += 1;
    play_.lockInput();
    play_.playSound("object");
    showNormal(Markers::inUse, false);
    Clip* flying = flyer();
    // With no flyer there is no frame to read the item from later, so the item is passed on
    // directly.
    if (!flying) {
        finishCountedPickup(item);
        return;
    }
    flying->setAlpha(1);
    flying->setVisible(true);
    flying->gotoAndStop(item);
    flying->setPosition(flyerCentre.x, flyerCentre.y);
    flying->setScale(1);
    if (Clip* burst = glow()) burst->setPosition(flyerCentre.x, flyerCentre.y);
    // The shrink starts from the end of the growth, so the two scale tweens run one after the
    // other: 1 to 1.8, then back to 1, in 0.8 seconds.
    play_.runtime().tweens().to(ptr(*flying), 0.4, scaleTo(countedFlyerScale), {Ease::quadOut, [this, flying] {
                                                                                    play_.runtime().tweens().to(
                                                                                        ptr(*flying), 0.4, scaleTo(1),
                                                                                        {Ease::quadOut, [this, flying] {
                                                                                             flying->setX(offStageX);
                                                                                             flying->setScale(1);
                                                                                             if (Clip* burst = glow())
                                                                                                 burst->setX(offStageX);
                                                                                             same_funloops();
                                                                                         }});
                                                                                }});
}

// The item number comes back from the flyer's frame, so the flyer must stay on that frame until
// this runs. With no flyer the item is 0, which has no counter: no text is written, but input is
// still unlocked.
void InventoryBar::same_funloops() {
    const Clip* flying = flyer();
    finishCountedPickup(flying ? flying->currentFrame() : 0);
}

void InventoryBar::finishCountedPickup(int item) {
    writeCount(item);
    funloop();
    play_.unlockInput();
}

// --- Counted items' rules -------------------------------------------------

void InventoryBar::countedPickup(int item) {
    double* counter = counterOf(play_.record(), item);
    if (!counter) {
        logLine("item " + std::to_string(item) + " is not counted");
        return;
    }
    // At 0 the counter becomes 1 and a new icon enters the list. At 1 the text first shows 1,
    // subtakeInv1 raises the counter to 2, and the text turns to 2 when the flyer is done.
    if (*counter <= 0) {
        *counter += 1;
        writeCount(item);
        subtakeInv(item);
    } else {
        writeCount(item);  // the old count until the flyer has shown the new one
        subtakeInv1(item);
    }
}

void InventoryBar::countedPickup(int item, bool& pickupFlag, Clip& pickup) {
    pickupFlag = true;
    pickup.setVisible(false);
    countedPickup(item);
}

int InventoryBar::countedUse(int item, FlagSeries steps) {
    double* counter = counterOf(play_.record(), item);
    // The selection must be tested before prev below, which puts each icon back on its normal
    // frame.
    if (!counter || *counter < 1 || !isSelected(item)) return 0;
    int step = 1;
    while (step <= seriesLength(steps) && play_.record().flag(steps, step)) ++step;
    // Flags count from 1: with 1 and 2 set, step is 3. If the whole series is set, step ends one
    // past its length and the tap spends nothing.
    if (step > seriesLength(steps)) return 0;

    play_.playSound("numtext");
    play_.record().flag(steps, step) = true;
    *counter -= 1;
    if (Clip* used = icon(item)) used->gotoAndStop(normalLook);
    prev();
    if (*counter >= 1) {
        writeCount(item);
    } else {
        // The last piece is gone, so the icon leaves too. findItem cannot give null here, because
        // only a catalogued item has a counter.
        takeAwayBy(findItem(item)->removal);
    }
    return step;
}

void InventoryBar::writeCount(int countedItem) {
    const double* counter = counterOf(play_.record(), countedItem);
    Clip* shown = icon(countedItem);
    Clip* text = shown ? shown->child("gtxt") : nullptr;
    if (counter && text) text->setText(wholeNumber(*counter));
}

void InventoryBar::same_obj_funs() {
    for (const int counted : countedItems()) writeCount(counted);
}

// --- Taking away ----------------------------------------------------------

void InventoryBar::removeFromList(int item) { std::erase(list(), item); }

void InventoryBar::coomonremo() {
    showNormal(Markers::inUse, false);
    // The remembered icon is used instead of the frames, which were just reset. An expired
    // reference locks to null, and the cast then yields null as well.
    const ClipPtr selected = anothermov_.lock();
    const auto* selectedIcon = dynamic_cast<const ItemIcon*>(selected.get());
    if (!selectedIcon || selected->disposed()) {
        prev();
        return;
    }
    // The list must lose the item before funloop runs, or the icon would be moved from its parking
    // place back onto a slot.
    removeFromList(selectedIcon->id);
    prev();
    selected->setPosition(takenAwayAt.x, takenAwayAt.y);
    funloop();
}

void InventoryBar::takeAwayBy(Removal removal) {
    // A removal tied to one item takes that item whether or not it is selected; takeSelected has
    // none and falls to the icon pressed last.
    if (const auto item = itemRemovedBy(removal)) {
        takeAway(*item);
    } else {
        coomonremo();
    }
}

void InventoryBar::takeAway(int item) {
    prev();
    if (Clip* gone = icon(item)) gone->setPosition(takenAwayAt.x, takenAwayAt.y);
    removeFromList(item);
    funloop();
}

// --- Selection ------------------------------------------------------------

void InventoryBar::pannalscontentclicks(const TouchEvent& press) {
    auto* pressed = dynamic_cast<ItemIcon*>(press.currentTarget);
    if (!pressed) return;
    // Stays set when the looks are cleared, so coomonremo can still find the icon after a
    // deselect.
    anothermov_ = pressed->weak_from_this();
    // Clearing before highlighting keeps at most one icon on the selected frame.
    showNormal(Markers::inUse, false);
    pressed->gotoAndStop(selectedLook);
    // The distance from the front of the list is the marker's number: with 8, 3, 1 held, pressing
    // md3 lights nn1. An icon outside the list lights no marker.
    const auto slot = std::ranges::find(items(), pressed->id);
    if (slot != items().end()) {
        if (Clip* highlight = marker(static_cast<int>(slot - items().begin()))) highlight->gotoAndStop(selectedLook);
    }
    same_obj_funs();
    openExaminePage(pressed->id);
}

// Paper pieces open the paper page only until the first one is placed; from
// then on the joined paper opens it.
void InventoryBar::openExaminePage(int item) {
    const int page = examinePageOf(item);
    // An unset hook is an empty std::function, and calling one throws, so it is tested first.
    if (page == 0 || !examinePanel.openOnPage) return;
    if (item == item::paperPiece && paperPiecePlaced(play_.record())) return;
    examinePanel.openOnPage(page);
}

bool InventoryBar::isSelected(int item) const {
    const Clip* shown = icon(item);
    return shown && shown->currentFrame() == selectedLook;
}

int InventoryBar::selectedItem() const {
    for (int n = 1; n <= item::count; ++n) {
        if (isSelected(n)) return n;
    }
    return 0;
}

// --- First room entry -----------------------------------------------------

void InventoryBar::inventrys() {
    // Goes over each item, held or not, so an icon picked up later can already be pressed. The
    // press handler and coomonremo read id, which is 0 until it is set here.
    for (int n = 1; n <= item::count; ++n) {
        auto* each = dynamic_cast<ItemIcon*>(icon(n));
        if (!each) continue;
        each->id = n;
        each->setMouseEnabled(true);
        each->setMouseChildren(false);  // a press on the count text or the paper picture is the icon's
        each->setHandCursor(true);
        each->addListener(TouchType::press, this, &InventoryBar::pannalscontentclicks);
    }
    if (examinePanel.armCloseButton) examinePanel.armCloseButton();
}

void InventoryBar::rebuild() {
    funloop();
    inventrys();
    same_obj_funs();
}

bool paperPiecePlaced(const MyVar& myVar) { return myVar.anyOf(FlagSeries::paperHitted) || myVar.any_paper_hitted; }

bool InventoryBar::giveJoinedPaperIfDue() {
    MyVar& myVar = play_.record();
    // Given at most once: any_paper_hitted is set before the pickup starts, so a second call
    // returns false even while the flyer is still moving.
    if (!myVar.anyOf(FlagSeries::paperHitted) || myVar.any_paper_hitted) return false;
    myVar.any_paper_hitted = true;
    subtakeInv(item::joinedPaper);
    return true;
}

}  // namespace tessera
