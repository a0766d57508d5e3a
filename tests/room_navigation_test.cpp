/*
 * Checks the table of rooms and hotspots, the art it refers to, and the way a player moves through
 * them. The table tests compare each row with a list written out by flag name and try the retiring
 * conditions on a fresh record. The art tests follow the placements from a view through a
 * hotspot's container to its picture and close-up. The last group plays a game from room 1: a tap
 * on a hotspot selects it, the close-up opens after a delay and leaves its number in TopCount, and
 * closing sets that back to 0.
 */
#include "mechanics/room_navigation.h"
#include "platform/store/memory_store.h"
#include "rooms/room_list.h"
#include "shell/main_timeline.h"
#include "support/first_room_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace tessera {
namespace {

using testing::shippedLibrary;

// Matches name and frame together, because a child may stand on some frames of its parent and not
// on others. The result points into the symbol's own children, so it lasts no longer than they do;
// nullptr means no such child on that frame.
const ChildPlacement* placement(const Symbol& symbol, std::string_view name, int frame) {
    const auto found = std::find_if(symbol.children.begin(), symbol.children.end(), [&](const ChildPlacement& c) {
        return c.name == name && c.frames.contains(frame);
    });
    return found == symbol.children.end() ? nullptr : &*found;
}

// Every hotspot of the six rooms and the flags that retire it, written by name so
// that a wrong member in the table shows up as a name.
struct RetiringCase {
    int room;
    int hotspot;
    std::vector<std::string_view> flags;
};

// Kept in order of room and then hotspot, since the coverage test compares it with the table entry
// by entry.
const std::vector<RetiringCase>& everyHotspot() {
    static const std::vector<RetiringCase> cases = {
        {1, 1, {"blue_taken4"}},
        {1, 2, {"water_used"}},
        {1, 3, {"water_used"}},
        {1, 4, {"water_used"}},
        {1, 5, {"water_used"}},
        {1, 6, {"rose_taken1", "rose_taken2", "rose_taken3", "rose_taken4"}},
        {1, 7, {"box_taken"}},
        {1, 8, {"key_hitted"}},
        {1, 9, {"mike_used"}},
        {1, 10, {"stick_hitted"}},
        {1, 11, {"key_taken"}},
        {1, 12, {"magdust_taken"}},
        {1, 13, {"blue_taken1", "blue_taken2"}},
        {2, 1, {"knife_taken"}},
        {2, 2, {"tv_used"}},
        {2, 3, {"paper_taken4"}},
        {2, 4, {"speaker_taken"}},
        {2, 5, {"pizcut_taken"}},
        {3, 1, {"roll_taken"}},
        {3, 2, {"span_taken"}},
        {3, 3, {"eggs_used"}},
        {3, 4, {"round_taken1", "round_taken2"}},
        {3, 5, {"crowbar_taken"}},
        {4, 1, {"book_taken"}},
        {4, 2, {"cutter_taken"}},
        {4, 3, {"key_taken1"}},
        {4, 4, {"remote_taken1", "remote_taken2"}},
        {4, 5, {"key_taken2"}},
        {5, 1, {"can_taken"}},
        {5, 2, {"fruits_used"}},
        {5, 3, {"carrot_taken"}},
        {5, 4, {"can_taken1"}},
        {5, 5, {"plate_taken"}},
        {5, 6, {"key_hitted2"}},
        {6, 1, {"round_taken3", "round_taken4", "round_taken5"}},
        {6, 2, {"colours_used"}},
        {6, 3, {"level_used"}},
        {6, 4, {"letter_taken", "screw_taken"}},
    };
    return cases;
}

// Gives a pointer to member, to be applied to a record with .* as below. An unknown name and a
// field that is not a Flag both give nullptr, so callers test the result before using it.
Flag flagNamed(std::string_view name) {
    const MyVarField* field = findMyVarField(name);
    if (field == nullptr || !std::holds_alternative<Flag>(field->member)) return nullptr;
    return std::get<Flag>(field->member);
}

// Goes the other way, from member to name, by comparing with each Flag field of the record. The
// fallback text makes a stray member readable in a failed comparison.
std::string nameOf(Flag flag) {
    for (const MyVarField& field : myVarFields()) {
        if (const auto* member = std::get_if<Flag>(&field.member); member != nullptr && *member == flag) {
            return std::string(field.name);
        }
    }
    return "(not a flag of the record)";
}

// Sorting makes the order of flags irrelevant, but duplicates stay, so a flag listed twice in the
// table still differs from the expected names.
std::vector<std::string> sortedNames(const std::vector<Flag>& flags) {
    std::vector<std::string> names;
    for (Flag flag : flags) names.push_back(nameOf(flag));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> sortedNames(const std::vector<std::string_view>& flags) {
    std::vector<std::string> names(flags.begin(), flags.end());
    std::sort(names.begin(), names.end());
    return names;
}

// Rooms count from 1 and the list from 0, so room 1 is entry 0.
const RoomRow& row(int room) { return rooms()[static_cast<std::size_t>(room - 1)]->hotspots; }

std::string label(const RetiringCase& c) { return "room " + std::to_string(c.room) + " m" + std::to_string(c.hotspot); }

TEST(RoomTable, TheCasesCoverEveryHotspotOfEveryRoom) {
    std::vector<std::string> listed;
    for (const RetiringCase& c : everyHotspot()) listed.push_back(label(c));
    std::vector<std::string> inTable;
    for (const Room* room : rooms()) {
        const RoomRow& r = room->hotspots;
        for (int n = 1; n <= r.hotspotCount(); ++n) inTable.push_back(label({r.room, n, {}}));
    }
    // Comparing whole lists catches a missing hotspot, a surplus one and one out of order, and the
    // failure prints labels such as "room 1 m6".
    EXPECT_EQ(listed, inTable);
}

TEST(RoomTable, EveryHotspotRetiresOnExactlyItsFlags) {
    for (const RetiringCase& c : everyHotspot()) {
        SCOPED_TRACE(label(c));
        for (std::string_view name : c.flags) EXPECT_NE(flagNamed(name), nullptr) << name;
        EXPECT_EQ(sortedNames(row(c.room).retiring(c.hotspot).allOf), sortedNames(c.flags));
    }
}

TEST(RoomTable, EveryFlagIsNeededAndAllTogetherRetire) {
    for (const RetiringCase& c : everyHotspot()) {
        SCOPED_TRACE(label(c));
        const RetiringCondition& condition = row(c.room).retiring(c.hotspot);
        // Stops here on an unknown name, because applying a null pointer to member below would be
        // undefined.
        for (std::string_view name : c.flags) ASSERT_NE(flagNamed(name), nullptr) << name;
        MemoryStore store;
        MyVar state(store);
        EXPECT_FALSE(condition.holds(state));
        for (std::string_view name : c.flags) state.*flagNamed(name) = true;
        EXPECT_TRUE(condition.holds(state));
        // Clears one flag at a time and sets it again, so each round lacks exactly one. Room 1's
        // hotspot 6, with its four rose flags, takes four rounds, and the condition must fail in
        // each.
        for (std::string_view name : c.flags) {
            state.*flagNamed(name) = false;
            EXPECT_FALSE(condition.holds(state)) << "without " << name;
            state.*flagNamed(name) = true;
        }
    }
}

TEST(RoomTable, EmptyConditionNeverHolds) {
    MemoryStore store;
    const MyVar state(store);
    // A plain "all of these are set" is true of an empty list, so this case needs its own rule:
    // without flags a hotspot would otherwise count as retired from the start.
    EXPECT_FALSE(RetiringCondition{}.holds(state));
}

TEST(RoomTable, RowsGiveTheRoomsInWalkingOrder) {
    struct Expected {
        std::string_view view;
        int hotspots;
        bool left;
        bool right;
        std::vector<std::string_view> pickups;
    };
    const std::vector<Expected> expected = {
        {"Symbol1_187", 13, false, true, {"sk", "sk1"}},
        {"Symbol3_399", 5, true, true, {"sk"}},
        {"Symbol5_442", 5, true, true, {}},
        {"Symbol7_495", 5, true, true, {"sk"}},
        {"Symbol9_527", 6, true, true, {"sk"}},
        {"Symbol11_573", 4, true, false, {"sk"}},
    };
    ASSERT_EQ(rooms().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RoomRow& r = rooms()[i]->hotspots;
        SCOPED_TRACE(r.viewSymbol);
        EXPECT_EQ(r.room, static_cast<int>(i) + 1);
        EXPECT_EQ(r.viewSymbol, expected[i].view);
        EXPECT_EQ(r.hotspotCount(), expected[i].hotspots);
        EXPECT_EQ(r.leftArrow, expected[i].left);
        EXPECT_EQ(r.rightArrow, expected[i].right);
        std::vector<std::string_view> pickups;
        for (const RoomPickup& p : r.pickups) pickups.push_back(p.child);
        EXPECT_EQ(pickups, expected[i].pickups);
        EXPECT_EQ(roomForView(r.viewSymbol), rooms()[i]);
    }
    // The registration binds this symbol too, but it is no room's view, so the lookup must give
    // nullptr and not a neighbouring room.
    EXPECT_EQ(roomForView("Symbol10_526"), nullptr);
}

// The art and the table agree: every hotspot the table counts is on its view as a
// two-frame container, room-side picture on frame 1, close-up with its target (or
// its pickups) on 2.
TEST(RoomArt, ViewsHoldTheHotspotsAndPickupsOfTheirRow) {
    const Library& library = shippedLibrary();
    for (const Room* room : rooms()) {
        const RoomRow& r = room->hotspots;
        const Symbol* view = library.find(r.viewSymbol);
        ASSERT_NE(view, nullptr) << r.viewSymbol;
        // Runs one past the table's count: the extra name must be absent from the view, which
        // shows that the art has no further hotspot that the table leaves out.
        for (int n = 1; n <= r.hotspotCount() + 1; ++n) {
            const std::string name = "m" + std::to_string(n);
            SCOPED_TRACE(std::string(r.viewSymbol) + " " + name);
            const ChildPlacement* spot = placement(*view, name, 1);
            if (n > r.hotspotCount()) {
                EXPECT_EQ(spot, nullptr);
                continue;
            }
            ASSERT_NE(spot, nullptr);
            const Symbol* container = library.find(spot->symbol);
            ASSERT_NE(container, nullptr);
            EXPECT_EQ(container->frameCount, 2);
            const ChildPlacement* picture = placement(*container, "pic", 1);
            const ChildPlacement* closeup = placement(*container, "closeup", 2);
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(closeup, nullptr);
            // Picture and close-up must not share a frame, or switching the container's frame
            // would leave both showing.
            EXPECT_FALSE(picture->frames.contains(2));
            EXPECT_FALSE(closeup->frames.contains(1));
            // A close-up that only holds pickups has no tap target; one that its
            // children complete has theirs; buttons or pieces tapped on it are its own.
            const Symbol& shown = *library.find(closeup->symbol);
            // Looks one level down, at children present on the close-up's first frame; a child
            // whose symbol is not in the library counts as having no target.
            const bool childTargets = std::ranges::any_of(shown.children, [&](const ChildPlacement& c) {
                const Symbol* part = c.frames.contains(1) ? library.find(c.symbol) : nullptr;
                return part && placement(*part, "w1", 1);
            });
            EXPECT_TRUE(placement(shown, "w1", 1) || placement(shown, "pt1", 1) || placement(shown, "d1", 1) ||
                        childTargets);
        }
        // Pickups are looked up on the view itself, beside the hotspots and not inside their
        // containers.
        for (const RoomPickup& p : r.pickups) EXPECT_NE(placement(*view, p.child, 1), nullptr) << p.child;
    }
}

TEST(RoomArt, HotspotsShowTheNamedPicturesAndCloseUps) {
    struct Named {
        std::string_view view;
        int hotspot;
        std::string_view closeup;
        std::string_view picture;
        int pictureFrames = 3;     // one stopped frame per stage where it mirrors stages
    };
    const std::vector<Named> named = {
        {"Symbol1_187", 1, "Symbol23_229", "Symbol22_228"},
        {"Symbol1_187", 2, "Symbol10copy7_203", "Symbol13_202"},
        {"Symbol1_187", 5, "Symbol10copy2_197", "Symbol9_196"},
        {"Symbol1_187", 9, "Symbol24_220", "Room1Spot9Picture"},
        {"Symbol3_399", 3, "Symbol28_427", "Symbol28copy_433", 5},
        {"Symbol7_495", 3, "Symbol50copy_497", "Symbol49_496"},
        {"Symbol9_527", 6, "Symbol78_548", "Symbol77_547", 64},
        {"Symbol11_573", 1, "Symbol80copy2_602", "Symbol79_601"},
    };
    const Library& library = shippedLibrary();
    for (const Named& n : named) {
        SCOPED_TRACE(std::string(n.view) + " m" + std::to_string(n.hotspot));
        // Walks from view to hotspot container, then to the close-up on frame 2 and the picture on
        // frame 1.
        const ChildPlacement* spot = placement(*library.find(n.view), "m" + std::to_string(n.hotspot), 1);
        ASSERT_NE(spot, nullptr);
        const Symbol& container = *library.find(spot->symbol);
        EXPECT_EQ(placement(container, "closeup", 2)->symbol, n.closeup);
        const Symbol& picture = *library.find(placement(container, "pic", 1)->symbol);
        EXPECT_EQ(picture.name, n.picture);
        EXPECT_EQ(picture.frameCount, n.pictureFrames);
    }
}

// A game in room 1.
class RoomViewTest : public testing::FirstRoomGame {
protected:
    void tap(std::string_view path) { tapOrFail(path); }
    // Taps the hotspot and waits out the opening; the close-up number it left.
    double open(std::string_view hotspot) {
        // The tap only selects; the number is read after the delay because TopCount is filled in
        // when the opening ends.
        tap(std::string("room.dor.") + std::string(hotspot));
        driver.wait(RoomView::openingDelayMs);
        return main().myVar.TopCount;
    }
    // Expects the right arrow in every case, so it does not suit the last room, whose row has
    // none.
    void expectRoomShown(bool leftArrow) {
        EXPECT_EQ(main().myVar.TopCount, 0);
        EXPECT_FALSE(main().find("room.Down_btn")->visible());
        EXPECT_EQ(main().find("Left_btn")->visible(), leftArrow);
        EXPECT_TRUE(main().find("Right_btn")->visible());
    }
    // Casting to a reference throws std::bad_cast if the clip is of another class, which ends the
    // test there.
    RoomView& view() { return dynamic_cast<RoomView&>(*main().find("room.dor")); }
    // Child names in stacking order, where a tapped hotspot moves to the end.
    std::vector<std::string> stacking() {
        std::vector<std::string> names;
        for (const ClipPtr& c : view().children()) names.push_back(c->name());
        return names;
    }
};

TEST_F(RoomViewTest, EntryRecordsNumbersAndAuthoredStacking) {
    for (int n = 1; n <= view().row().hotspotCount(); ++n) {
        EXPECT_EQ(view().fields(n).num, n);
        EXPECT_FALSE(view().fields(n).select);
        // The recorded index is what a close-up's closing can restore from, so it has to equal the
        // place in the untouched view.
        EXPECT_EQ(view().fields(n).ind, view().childIndex(*view().hotspot(n)));
    }
}

TEST_F(RoomViewTest, ClosingPutsEveryHotspotBackInItsPlace) {
    const std::vector<std::string> authored = stacking();
    tap("room.dor.m3");
    EXPECT_EQ(stacking().back(), "m3");
    EXPECT_TRUE(view().fields(3).select);
    driver.wait(RoomView::openingDelayMs);
    tap("room.Down_btn");
    EXPECT_EQ(stacking(), authored);
    EXPECT_FALSE(view().fields(3).select);
}

TEST_F(RoomViewTest, SeveralSelectedTheHighestNumberWins) {
    tap("room.dor.m2");
    // The second tap comes before the first one's delay has run, so hotspots 2 and 12 are both
    // selected when the opening is decided, and 12 wins.
    EXPECT_EQ(open("m12"), 12);
}

TEST_F(RoomViewTest, CloseUpClosingItselfReArmsAsTheBackButtonDoes) {
    ASSERT_EQ(open("m4"), 4);
    Clip* closeup = main().find("room.dor.m4.closeup");
    ASSERT_NE(closeup, nullptr);
    // The close-up's parent is the hotspot m4 and the parent of that is the view, which is the
    // host told that the close-up is done.
    dynamic_cast<HotspotHost&>(*closeup->parent()->parent()).endFun();
    expectRoomShown(false);
    // If HitClip stayed set or the hotspot stayed on frame 2, the second opening of m4 below would
    // not start from the same state as the first.
    EXPECT_FALSE(main().myVar.HitClip);
    EXPECT_EQ(main().find("room.dor.m4")->currentFrame(), 1);
    EXPECT_EQ(open("m4"), 4);
}

TEST_F(RoomViewTest, CloseUpNumberBeyondTheRoomShowsTheRoom) {
    tap("Right_btn");
    tap("Right_btn");
    main().myVar.TopCount = 9;  // room 3 has five hotspots
    // Going right to room 4 and back left enters room 3 afresh with the number still set. Labels
    // count from f0, so room 3 is f2. The number has no hotspot here and must be dropped, leaving
    // the room usable.
    tap("Right_btn");
    tap("Left_btn");
    EXPECT_EQ(main().currentLabel(), "f2");
    expectRoomShown(true);
    EXPECT_EQ(open("m5"), 5);
}

TEST_F(RoomViewTest, LeavingDuringTheOpeningDelayOpensNothing) {
    tap("room.dor.m1");
    tap("Right_btn");
    // Waits three times the delay, so an opening still pending from room 1 would have had time to
    // fire in room 2.
    driver.wait(RoomView::openingDelayMs * 3);
    EXPECT_EQ(main().currentLabel(), "f1");
    expectRoomShown(true);
}

}  // namespace
}  // namespace tessera
