#include "mechanics/room_navigation.h"
#include "mechanics/room_table.h"
#include "platform/store/memory_store.h"
#include "shell/main_timeline.h"
#include "support/first_room_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessera {
namespace {

using F = MyVarFields;

using testing::shippedLibrary;

const ChildPlacement* placement(const Symbol& symbol, std::string_view name, int frame) {
    const auto found = std::find_if(symbol.children.begin(), symbol.children.end(), [&](const ChildPlacement& c) {
        return c.name == name && c.frames.contains(frame);
    });
    return found == symbol.children.end() ? nullptr : &*found;
}

// The hotspots whose condition is easy to get wrong: several flags, a flag set in
// another room, or the last of a series only.
struct RetiringCase {
    int room;
    int hotspot;
    std::vector<ProgressFlag> flags;
};

const std::vector<RetiringCase>& trickyHotspots() {
    static const std::vector<RetiringCase> cases = {
        {1, 2, {&F::water_used}},
        {1, 5, {&F::water_used}},
        {1, 6, {&F::rose_taken1, &F::rose_taken2, &F::rose_taken3, &F::rose_taken4}},
        {1, 8, {&F::key_hitted}},
        {1, 9, {&F::mike_used}},
        {1, 11, {&F::key_taken}},
        {1, 13, {&F::blue_taken1, &F::blue_taken2}},
        {2, 2, {&F::tv_used}},
        {2, 3, {&F::paper_taken4}},
        {3, 3, {&F::eggs_used}},
        {3, 4, {&F::round_taken1, &F::round_taken2}},
        {4, 4, {&F::remote_taken1, &F::remote_taken2}},
        {5, 2, {&F::fruits_used}},
        {5, 6, {&F::key_hitted2}},
        {6, 1, {&F::round_taken3, &F::round_taken4, &F::round_taken5}},
        {6, 2, {&F::colours_used}},
        {6, 4, {&F::letter_taken, &F::screw_taken}},
    };
    return cases;
}

const RoomRow& row(int room) { return roomTable()[static_cast<std::size_t>(room - 1)]; }

TEST(RoomTable, TrickyHotspotsRetireOnExactlyTheirFlags) {
    for (const RetiringCase& c : trickyHotspots()) {
        SCOPED_TRACE("room " + std::to_string(c.room) + " m" + std::to_string(c.hotspot));
        EXPECT_EQ(row(c.room).retiring(c.hotspot).allOf, c.flags);
    }
}

TEST(RoomTable, EveryFlagIsNeededAndAllTogetherRetire) {
    for (const RetiringCase& c : trickyHotspots()) {
        SCOPED_TRACE("room " + std::to_string(c.room) + " m" + std::to_string(c.hotspot));
        const RetiringCondition& condition = row(c.room).retiring(c.hotspot);
        MemoryStore store;
        MyVar state(store);
        EXPECT_FALSE(condition.holds(state));
        for (ProgressFlag flag : c.flags) state.*flag = true;
        EXPECT_TRUE(condition.holds(state));
        for (ProgressFlag missing : c.flags) {
            state.*missing = false;
            EXPECT_FALSE(condition.holds(state));
            state.*missing = true;
        }
    }
}

TEST(RoomTable, EmptyConditionNeverHolds) {
    MemoryStore store;
    const MyVar state(store);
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
        {"Symbol1_187", 13, false, true, {"sk", "sk1"}}, {"Symbol3_399", 5, true, true, {"sk"}},
        {"Symbol5_442", 5, true, true, {}},              {"Symbol7_495", 5, true, true, {"sk"}},
        {"Symbol9_527", 6, true, true, {"sk"}},          {"Symbol11_573", 4, true, false, {"sk"}},
    };
    ASSERT_EQ(roomTable().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RoomRow& r = roomTable()[i];
        SCOPED_TRACE(r.viewSymbol);
        EXPECT_EQ(r.room, static_cast<int>(i) + 1);
        EXPECT_EQ(r.viewSymbol, expected[i].view);
        EXPECT_EQ(r.hotspotCount(), expected[i].hotspots);
        EXPECT_EQ(r.leftArrow, expected[i].left);
        EXPECT_EQ(r.rightArrow, expected[i].right);
        std::vector<std::string_view> pickups;
        for (const RoomPickup& p : r.pickups) pickups.push_back(p.child);
        EXPECT_EQ(pickups, expected[i].pickups);
        EXPECT_EQ(roomRowForView(r.viewSymbol), &r);
    }
    EXPECT_EQ(roomRowForView("Symbol10_526"), nullptr);
}

// The art and the table agree: every hotspot the table counts is on its view as a
// two-frame container, room-side picture on frame 1, close-up with its target on 2.
TEST(RoomArt, ViewsHoldTheHotspotsAndPickupsOfTheirRow) {
    const Library& library = shippedLibrary();
    for (const RoomRow& r : roomTable()) {
        const Symbol* view = library.find(r.viewSymbol);
        ASSERT_NE(view, nullptr) << r.viewSymbol;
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
            EXPECT_FALSE(picture->frames.contains(2));
            EXPECT_FALSE(closeup->frames.contains(1));
            EXPECT_NE(placement(*library.find(closeup->symbol), "w1", 1), nullptr);
        }
        for (const RoomPickup& p : r.pickups) EXPECT_NE(placement(*view, p.child, 1), nullptr) << p.child;
    }
}

TEST(RoomArt, HotspotsShowTheNamedPicturesAndCloseUps) {
    struct Named {
        std::string_view view;
        int hotspot;
        std::string_view closeup;
        std::string_view picture;  // empty: a plain picture
    };
    const std::vector<Named> named = {
        {"Symbol1_187", 1, "Symbol23_229", "Symbol22_228"},   {"Symbol1_187", 2, "Symbol10copy7_203", "Symbol13_202"},
        {"Symbol1_187", 5, "Symbol10copy2_197", "Symbol9_196"}, {"Symbol1_187", 9, "Symbol24_220", ""},
        {"Symbol3_399", 3, "Symbol28_427", "Symbol28copy_433"}, {"Symbol7_495", 3, "Symbol50copy_497", "Symbol49_496"},
        {"Symbol9_527", 6, "Symbol78_548", "Symbol77_547"},     {"Symbol11_573", 1, "Symbol80copy2_602", "Symbol79_601"},
    };
    const Library& library = shippedLibrary();
    for (const Named& n : named) {
        SCOPED_TRACE(std::string(n.view) + " m" + std::to_string(n.hotspot));
        const ChildPlacement* spot = placement(*library.find(n.view), "m" + std::to_string(n.hotspot), 1);
        ASSERT_NE(spot, nullptr);
        const Symbol& container = *library.find(spot->symbol);
        EXPECT_EQ(placement(container, "closeup", 2)->symbol, n.closeup);
        const Symbol& picture = *library.find(placement(container, "pic", 1)->symbol);
        if (n.picture.empty()) {
            EXPECT_EQ(picture.frameCount, 1);
        } else {
            EXPECT_EQ(picture.name, n.picture);
            EXPECT_EQ(picture.frameCount, 3);
        }
    }
}

// A game in room 1.
class RoomViewTest : public testing::FirstRoomGame {
protected:
    void tap(std::string_view path) { tapOrFail(path); }
    // Taps the hotspot and waits out the opening; the close-up number it left.
    double open(std::string_view hotspot) {
        tap(std::string("room.dor.") + std::string(hotspot));
        driver.wait(RoomView::openingDelayMs);
        return main().myVar.TopCount;
    }
    void expectRoomShown(bool leftArrow) {
        EXPECT_EQ(main().myVar.TopCount, 0);
        EXPECT_FALSE(main().find("room.Down_btn")->visible());
        EXPECT_EQ(main().find("Left_btn")->visible(), leftArrow);
        EXPECT_TRUE(main().find("Right_btn")->visible());
    }
    RoomView& view() { return dynamic_cast<RoomView&>(*main().find("room.dor")); }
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
    EXPECT_EQ(open("m12"), 12);
}

TEST_F(RoomViewTest, CloseUpClosingItselfReArmsAsTheBackButtonDoes) {
    ASSERT_EQ(open("m4"), 4);
    Clip* closeup = main().find("room.dor.m4.closeup");
    ASSERT_NE(closeup, nullptr);
    dynamic_cast<HotspotHost&>(*closeup->parent()->parent()).endFun();
    expectRoomShown(false);
    EXPECT_FALSE(main().myVar.HitClip);
    EXPECT_EQ(main().find("room.dor.m4")->currentFrame(), 1);
    EXPECT_EQ(open("m4"), 4);
}

TEST_F(RoomViewTest, CloseUpNumberBeyondTheRoomShowsTheRoom) {
    tap("Right_btn");
    tap("Right_btn");
    main().myVar.TopCount = 9;  // room 3 has five hotspots
    tap("Right_btn");
    tap("Left_btn");
    EXPECT_EQ(main().currentLabel(), "f2");
    expectRoomShown(true);
    EXPECT_EQ(open("m5"), 5);
}

TEST_F(RoomViewTest, LeavingDuringTheOpeningDelayOpensNothing) {
    tap("room.dor.m1");
    tap("Right_btn");
    driver.wait(RoomView::openingDelayMs * 3);
    EXPECT_EQ(main().currentLabel(), "f1");
    expectRoomShown(true);
}

}  // namespace
}  // namespace tessera
