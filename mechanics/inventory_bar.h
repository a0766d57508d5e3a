#pragma once

#include "mechanics/item_catalogue.h"
#include "platform/clip.h"
#include "platform/geometry.h"
#include "platform/store/store_value.h"
#include "state/my_var.h"

#include <functional>
#include <string>

namespace tessera {

class PlayContext;
struct TouchEvent;

// The inventory bar on the main timeline: the item list `array` (newest first),
// the icons `md1`..`md34` and slot markers `nn0`..`nn33` in `pannals.content`, the
// pickup animation with its flyer `called` and glow `drops`, selection, and the
// operations with which close-ups take items away. Icon N on frame 2 means item N
// is selected; at most one icon shows it.
class InventoryBar {
public:
    static constexpr double offStageX = -500;
    static constexpr Point takenAwayAt{1500, 1000};
    static constexpr Point flyerCentre{390, 200};
    static constexpr Point flyerLanding{40, 90};
    static constexpr double landingIconY = 74.2;

    explicit InventoryBar(PlayContext& play) : play_(play) {}

    // What the examine panel plugs in. Until it does, selecting an examinable
    // item only selects it and `inventrys` wires no close button.
    struct ExaminePanelHooks {
        std::function<void(int page)> openOnPage;  // the panel's opening rule for that page
        std::function<void()> armCloseButton;      // wires the panel's `btn`
    };
    ExaminePanelHooks examinePanel;

    // Pickups.
    void subtakeInv(int item);   // a new icon, carried in from the touch point
    void subtakeInv1(int item);  // one more of a counted item already held, counted at once
    void newscale();             // the new icon lands: the bar laid out, its bounce, input back
    void same_funloops();        // a counted pickup ends: the count text shows the counter, input back

    // Taking items away; the `_used_fun`s each retire their fixed item.
    void coomonremo();  // the selected item leaves the bar
    void blue_used_fun() { takeAwayBy(Removal::blueUsed); }
    void box_used_fun() { takeAwayBy(Removal::boxUsed); }
    void paper_used_fun() { takeAwayBy(Removal::paperUsed); }
    void round_used_fun() { takeAwayBy(Removal::roundUsed); }
    void all_papers_used_fun() { takeAwayBy(Removal::allPapersUsed); }
    void letter_used_fun() { takeAwayBy(Removal::letterUsed); }
    void cutter_used_fun() { takeAwayBy(Removal::cutterUsed); }
    void speaker_used_fun() { takeAwayBy(Removal::speakerUsed); }
    void plate_used_fun() { takeAwayBy(Removal::plateUsed); }
    void rose_used_fun() { takeAwayBy(Removal::roseUsed); }
    void takeAwayBy(Removal removal);

    // Selection.
    void prev();                                         // deselect: every icon normal and shown
    void pannalscontentclicks(const TouchEvent& press);  // a press on an icon selects it
    bool isSelected(int item) const;
    int selectedItem() const;  // 0 for none
    // Nothing selected, hidden icons left hidden (opening the in-game menu).
    void clearSelectionLooks();
    // Every icon and all 34 markers normal (leaving for the title screen).
    void resetAllLooks();

    // Layout and count texts.
    void funloop();        // each held icon onto its slot marker
    void same_obj_funs();  // every counted icon shows its counter
    // The count texts of the blue pieces, roses, round and paper pieces.
    void icon_text() { writeCount(item::bluePiece); }
    void icon_hitted_text() { writeCount(item::bluePiece); }
    void icon_text1() { writeCount(item::rose); }
    void icon_hitted_text1() { writeCount(item::rose); }
    void icon_text2() { writeCount(item::roundPiece); }
    void icon_hitted_text2() { writeCount(item::roundPiece); }
    void icon_text3() { writeCount(item::paperPiece); }
    void icon_hitted_text3() { writeCount(item::paperPiece); }
    void writeCount(int countedItem);

    // First room entry after a start of play: the bar from the list and counters.
    void inventrys();  // the icons made pressable, the panel's close button wired
    void rebuild();
    // A paper piece placed but the joined paper not yet given: give it now.
    bool giveJoinedPaperIfDue();

    // The counted items' rules, for the close-ups that hold their pickups and targets.
    // A pickup of one more: a new icon showing 1, or the short animation that counts on.
    void countedPickup(int item);
    // The same from a pickup clip: sets its flag and hides it; the caller detaches its handler.
    void countedPickup(int item, bool& pickupFlag, Clip& pickup);
    // A tap on a target that takes one: acts only while the item is selected and
    // held; sets the next unset flag of `steps` and returns its number, else 0.
    int countedUse(int item, FlagSeries steps);

    // `zm`: the pickup animation's halves that have arrived; frame 1 clears it.
    int pickupJoins() const { return pickupJoins_; }
    void resetPickupJoins() { pickupJoins_ = 0; }

    // Reading the bar.
    const IntList& items() const;
    Clip* content() const;
    Clip* icon(int item) const;
    Clip* marker(int slot) const;

private:
    enum class Markers { inUse, all };
    void showNormal(Markers markers, bool showIcons);
    void takeAway(int item);
    void removeFromList(int item);
    void joinPickupTweens();
    void landFlyer();
    void flyerArrived();
    void finishCountedPickup(int item);
    void openExaminePage(int item);
    IntList& list();
    Clip* flyer() const;
    Clip* glow() const;

    PlayContext& play_;
    ClipRef anothermov_;
    int pickupJoins_ = 0;  // `zm`: how many of the glow and the flyer reached the centre
};

// Whether a paper piece has been placed on the examine panel's paper page.
bool paperPiecePlaced(const MyVar& myVar);

std::string iconName(int item);
std::string markerName(int slot);

}  // namespace tessera
