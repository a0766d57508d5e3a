/*
 * Tests the inventory bar in a running game and the item catalogue behind it. Items enter through
 * a pickup, newest first, are selected by pressing and releasing their icon, and leave through a
 * fixed take-away, a counted use or the removal of whatever is selected. After each of these the
 * item list, the icon positions, the selection and the saved counters have to agree, and the tests
 * compare them with one another. A last, parameterised test covers which examine page a selection
 * opens.
 */
#include "mechanics/inventory_bar.h"
#include "mechanics/inventory_clips.h"
#include "mechanics/item_catalogue.h"
#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/script/headless_driver.h"
#include "platform/sound/fake_sound.h"
#include "platform/store/memory_store.h"
#include "shell/game.h"
#include "shell/main_timeline.h"
#include "support/first_room_game.h"
#include "support/idle_play_context.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessera {
namespace {

using testing::shippedLibrary;

// A game in its first room with an empty bar.
class InventoryBarTest : public testing::FirstRoomGame {
protected:
    InventoryBar& bar() { return main().inventory; }
    // Picks the item up as its close-up would, and lets the animation end.
    void pickUp(int item) {
        // The two kinds have separate ways in, and a counted pickup of an uncounted item is
        // refused, so the catalogue decides which to call.
        if (isCounted(item)) {
            bar().countedPickup(item);
        } else {
            bar().subtakeInv(item);
        }
        // Tests read positions and select icons straight afterwards, so the pickup animation has
        // to be over by then.
        driver.wait(2000);
    }
    Clip& icon(int item) {
        Clip* found = bar().icon(item);
        // Throwing ends the test with the item's number, where a null icon would be dereferenced.
        if (!found) throw std::runtime_error("no icon " + std::to_string(item));
        return *found;
    }
    // Goes through press and release like a player, so the icon must be reachable by its path. A
    // failed ASSERT leaves only this function; the calling test carries on.
    void select(int item) {
        std::string error;
        ASSERT_TRUE(driver.press("pannals.content." + iconName(item), error)) << error;
        ASSERT_TRUE(driver.release("pannals.content." + iconName(item), error)) << error;
    }
    Point place(const Clip& clip) const { return {clip.x(), clip.y()}; }
    // Slot k is wherever marker k stands, so the expected positions come from the stage itself and
    // not from numbers written here.
    Point slot(int k) { return place(*bar().marker(k)); }
    std::string countText(int item) { return icon(item).child("gtxt")->text(); }
};

void expectAt(Point actual, Point expected) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
}

TEST(ItemCatalogue, CountedItemsAreExactlyThoseWithACounterInTheRecord) {
    MemoryStore store;
    MyVar myVar(store);
    for (const ItemEntry& entry : itemCatalogue()) {
        // Three sources must agree on which items are counted: the catalogue's flag, the presence
        // of a counter in the record, and the way the item leaves.
        EXPECT_EQ(entry.counted, myVar.itemCounter(entry.number) != nullptr) << entry.name;
        EXPECT_EQ(entry.counted, entry.leaves == Leaving::counted) << entry.name;
    }
    // Compares addresses, so the counter must be the record's own field and not a copy of it.
    EXPECT_EQ(counterOf(myVar, item::rose), &myVar.IconCount1);
    EXPECT_EQ(counterOf(myVar, item::key), nullptr);
}

TEST(ItemCatalogue, EachFixedTakeAwayRetiresOneItemThatNamesIt) {
    std::set<int> retired;
    for (const ItemEntry& entry : itemCatalogue()) {
        const bool leavesByFixedOperation = entry.leaves == Leaving::counted ||
                                            entry.leaves == Leaving::afterExamining ||
                                            entry.leaves == Leaving::joinedPaper;
        EXPECT_EQ(leavesByFixedOperation, entry.removal != Removal::takeSelected) << entry.name;
        // takeSelected is shared by many items and names none of them, so the one-to-one check
        // below cannot apply to it.
        if (entry.removal == Removal::takeSelected) continue;
        EXPECT_EQ(itemRemovedBy(entry.removal), entry.number) << removalName(entry.removal);
        // insert() reports false for a number already in the set, which would mean that two
        // removals retire the same item.
        EXPECT_TRUE(retired.insert(entry.number).second);
    }
    EXPECT_EQ(retired.size(), 10u);
    EXPECT_EQ(itemRemovedBy(Removal::takeSelected), std::nullopt);
}

TEST(ItemCatalogue, NumbersOutsideTheGameFindNothing) {
    // Lookups answer an unknown number with an empty value of their own kind: null, an empty name,
    // false, or page 0.
    for (const int outside : {0, -1, 35}) {
        EXPECT_EQ(findItem(outside), nullptr);
        EXPECT_TRUE(itemName(outside).empty());
        EXPECT_FALSE(isCounted(outside));
        EXPECT_EQ(examinePageOf(outside), 0);
    }
    EXPECT_EQ(itemName(item::thirdKey), "third key");
}

TEST(ItemCatalogue, EveryIconSymbolIsBound) {
    ClipRegistry registry;
    testing::IdlePlayContext play;
    registerInventoryClips(registry, play);
    for (const ItemEntry& entry : itemCatalogue()) EXPECT_TRUE(registry.bound(iconSymbolName(entry.number)));
    // The first check goes from the catalogue to the registry; this one compares the registry with
    // the shipped library, so a clip bound under a name the library lacks would show up.
    EXPECT_TRUE(registry.missingFrom(shippedLibrary()).empty());
}

TEST_F(InventoryBarTest, TakingSlotZeroOfThreeRepacksTheOthers) {
    pickUp(item::key);
    pickUp(item::cutter);
    pickUp(item::book);
    // The newest item stands first, so picking up key, cutter, book gives book, cutter, key.
    ASSERT_EQ(bar().items(), (IntList{item::book, item::cutter, item::key}));
    select(item::book);
    ASSERT_TRUE(bar().isSelected(item::book));

    // Takes away whatever is selected, here the book in slot 0. The cutter moves from slot 1 to 0
    // and the key from 2 to 1, and the selection goes back to 0, which means none.
    bar().coomonremo();

    EXPECT_EQ(bar().items(), (IntList{item::cutter, item::key}));
    expectAt(place(icon(item::cutter)), slot(0));
    expectAt(place(icon(item::key)), slot(1));
    expectAt(place(icon(item::book)), InventoryBar::takenAwayAt);
    EXPECT_EQ(bar().selectedItem(), 0);
    EXPECT_EQ(bar().marker(0)->currentFrame(), 1);
}

TEST_F(InventoryBarTest, AFixedTakeAwayWorksWhetherOrNotItsItemIsSelected) {
    pickUp(item::box);
    pickUp(item::plate);
    pickUp(item::letter);
    select(item::letter);

    // The order is letter, plate, box, so the box leaves slot 2 and then the plate slot 1. Neither
    // is the selected item, yet the selection is cleared as well.
    bar().box_used_fun();  // the oldest, in the last slot
    bar().plate_used_fun();

    EXPECT_EQ(bar().items(), (IntList{item::letter}));
    expectAt(place(icon(item::letter)), slot(0));
    expectAt(place(icon(item::box)), InventoryBar::takenAwayAt);
    EXPECT_EQ(bar().selectedItem(), 0);
}

TEST_F(InventoryBarTest, CountedUseTakesOneAndTheLastTakesTheIcon) {
    pickUp(item::bluePiece);
    pickUp(item::bluePiece);
    pickUp(item::key);
    // Two pickups of a counted item share one icon and raise its counter, so the bar holds two
    // entries here and not three.
    ASSERT_EQ(main().myVar.IconCount, 2);
    select(item::bluePiece);

    // The result is the number of the flag that was set, not the count left: the first use sets
    // blue_hitted1 and returns 1 while the counter falls from 2 to 1.
    EXPECT_EQ(bar().countedUse(item::bluePiece, FlagSeries::blueHitted), 1);
    EXPECT_TRUE(main().myVar.blue_hitted1);
    EXPECT_EQ(main().myVar.IconCount, 1);
    EXPECT_EQ(countText(item::bluePiece), "1");
    EXPECT_EQ(bar().selectedItem(), 0);
    EXPECT_EQ(fakes.sound->effectsPlayed().back(), "numtext");

    // A counted use clears the selection even when pieces remain, so the item has to be selected
    // again before the next use.
    select(item::bluePiece);
    EXPECT_EQ(bar().countedUse(item::bluePiece, FlagSeries::blueHitted), 2);
    // At zero the icon leaves the bar as well, and only the key is left, in slot 0.
    EXPECT_EQ(main().myVar.IconCount, 0);
    EXPECT_EQ(bar().items(), (IntList{item::key}));
    expectAt(place(icon(item::bluePiece)), InventoryBar::takenAwayAt);
    expectAt(place(icon(item::key)), slot(0));

    // An item that was used up can come back: it enters at the front again and its count restarts
    // at 1.
    pickUp(item::bluePiece);
    EXPECT_EQ(bar().items(), (IntList{item::bluePiece, item::key}));
    EXPECT_EQ(countText(item::bluePiece), "1");
    EXPECT_EQ(main().myVar.IconCount, 1);
}

TEST_F(InventoryBarTest, CountedUseWithTheWrongItemOrNoneChangesNothing) {
    pickUp(item::rose);
    pickUp(item::knife);

    EXPECT_EQ(bar().countedUse(item::rose, FlagSeries::roseHitted), 0);  // nothing selected
    select(item::knife);
    // Zero means that nothing was used. The knife stays selected and the rose counter stays at 1,
    // so a wrong try costs the player nothing.
    EXPECT_EQ(bar().countedUse(item::rose, FlagSeries::roseHitted), 0);

    EXPECT_FALSE(main().myVar.rose_hitted1);
    EXPECT_EQ(main().myVar.IconCount1, 1);
    EXPECT_EQ(bar().selectedItem(), item::knife);
}

TEST_F(InventoryBarTest, CountedUseSetsTheNextUnsetStep) {
    pickUp(item::roundPiece);
    pickUp(item::roundPiece);
    // Two flags are set by hand while both pieces are still held, so the 3 returned below can only
    // come from the flags and not from the counter.
    main().myVar.round_hitted1 = true;
    main().myVar.round_hitted2 = true;
    select(item::roundPiece);

    EXPECT_EQ(bar().countedUse(item::roundPiece, FlagSeries::roundHitted), 3);
    EXPECT_TRUE(main().myVar.round_hitted3);
    EXPECT_FALSE(main().myVar.round_hitted4);
}

TEST_F(InventoryBarTest, ACountedPickupFromItsClipSetsItsFlagAndHidesIt) {
    Clip& pickup = *driver.find("room.dor.sk");
    // This form also takes the flag to set and the clip to hide. The checks follow without a wait,
    // so flag, clip and counter must all change during the call.
    bar().countedPickup(item::rose, main().myVar.rose_taken2, pickup);
    EXPECT_TRUE(main().myVar.rose_taken2);
    EXPECT_FALSE(pickup.visible());
    EXPECT_EQ(main().myVar.IconCount1, 1);
}

TEST_F(InventoryBarTest, OpeningTheMenuLeavesHiddenIconsHiddenWhileDeselectShowsThem) {
    pickUp(item::fork);
    pickUp(item::knife);
    select(item::fork);
    icon(item::knife).setVisible(false);  // a use animation in a close-up

    // Drops the selection without touching visibility, so an icon hidden for a use animation does
    // not reappear in the middle of it.
    bar().clearSelectionLooks();
    EXPECT_EQ(bar().selectedItem(), 0);
    EXPECT_FALSE(icon(item::knife).visible());

    // prev() does show the icons again, which is the difference between the two ways of
    // deselecting.
    bar().prev();
    EXPECT_TRUE(icon(item::knife).visible());
}

TEST_F(InventoryBarTest, HomeSendsEveryMarkerToItsNormalLook) {
    pickUp(item::fork);
    // Only one item is held, so marker 20 belongs to an empty slot; the reset has to cover all
    // markers and not just the occupied ones.
    bar().marker(20)->gotoAndStop(2);
    bar().resetAllLooks();
    EXPECT_EQ(bar().marker(20)->currentFrame(), 1);
}

TEST_F(InventoryBarTest, PickingUpAHeldItemAgainKeepsItOnceAtTheFront) {
    pickUp(item::stick);
    pickUp(item::hammer);
    // The stick moves from slot 1 to the front and is not listed twice, which pushes the hammer to
    // slot 1.
    pickUp(item::stick);
    EXPECT_EQ(bar().items(), (IntList{item::stick, item::hammer}));
    expectAt(place(icon(item::hammer)), slot(1));
}

TEST_F(InventoryBarTest, BadItemNumbersChangeNothing) {
    bar().subtakeInv(0);
    bar().subtakeInv(35);
    // The key is a real item but not a counted one, so these two calls must refuse it just as the
    // two above refuse numbers outside the catalogue.
    bar().subtakeInv1(item::key);
    bar().countedPickup(item::key);
    EXPECT_TRUE(bar().items().empty());
    // A refused pickup must also leave the stage open to the mouse.
    EXPECT_TRUE(main().mouseChildren());
}

struct SelectionCase {
    int item;
    bool piecePlaced;
    int page;  // 0: selecting it opens nothing
};

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test base class, and TestWithParam would bring in a second one.
class ExaminePageOnSelection : public InventoryBarTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ExaminePageOnSelection, OpensTheItemsPageOrNone) {
    const SelectionCase c = GetParam();
    std::vector<int> opened;
    // Puts a recorder in place of the page opener, so the test sees which page was asked for and
    // how often.
    bar().examinePanel.openOnPage = [&opened](int page) { opened.push_back(page); };
    // Set before the pickup and the selection, since they change the outcome: the paper piece
    // opens page 2 while no piece is placed and nothing once one is.
    main().myVar.paper_hitted1 = c.piecePlaced;
    main().myVar.any_paper_hitted = c.piecePlaced;
    if (isCounted(c.item)) {
        bar().countedPickup(c.item);
    } else {
        bar().subtakeInv(c.item);
    }
    driver.wait(2000);

    select(c.item);

    EXPECT_EQ(bar().selectedItem(), c.item);
    // Comparing whole lists also catches a page that is opened twice; page 0 expects an empty
    // list.
    EXPECT_EQ(opened, c.page ? std::vector<int>{c.page} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Items, ExaminePageOnSelection,
    ::testing::Values(SelectionCase{item::paperPiece, false, 2}, SelectionCase{item::paperPiece, true, 0},
                      SelectionCase{item::joinedPaper, true, 2}, SelectionCase{item::box, false, 3},
                      SelectionCase{item::cutter, false, 4}, SelectionCase{item::letter, false, 5},
                      SelectionCase{item::magnetDust, false, 6}, SelectionCase{item::plate, false, 7},
                      SelectionCase{item::key, false, 0}, SelectionCase{item::bluePiece, false, 0}));

}  // namespace
}  // namespace tessera
