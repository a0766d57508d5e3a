/*
 * Plays small sample close-ups inside a headless game and checks the flags, inventory, frames and
 * input lock they leave behind. Each CloseupTest builds its own game, registers the sample rows,
 * enters the first room and lays a test view over it. Moving a hotspot of that view to frame 2
 * opens its close-up, and frame 1 shuts it. Taps and waits go through the driver, while results
 * are read from the record, the inventory bar and the clips. Only the library and the row table
 * are shared between tests. Two plain tests check registration and parameter lookup without a
 * game.
 */
#include "mechanics/hotspot_host.h"
#include "mechanics/item_catalogue.h"
#include "platform/clip_registry.h"
#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/script/headless_driver.h"
#include "platform/sound/fake_sound.h"
#include "rooms/closeup/closeup_entry.h"
#include "rooms/closeup/completed_by_children.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/item_target.h"
#include "rooms/closeup/look_closer.h"
#include "rooms/closeup/multi_stage.h"
#include "rooms/closeup/order_lock.h"
#include "rooms/closeup/pickups_only.h"
#include "rooms/closeup/room_picture.h"
#include "rooms/closeup/slot_board.h"
#include "shell/game.h"
#include "shell/main_timeline.h"
#include "support/idle_play_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

// The game's own art with the sample close-ups of tests/data beside it: the
// template needs the real main timeline (input lock, bar, record), and the
// sample symbols keep each variant small enough to read frame by frame.
const Library& gameWithSampleCloseups() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // outlives each Game made from it.
    static const LibraryLoad load = [] {
        LibraryLoad both = loadLibrary(TESSERA_SOURCE_ASSETS);
        std::ifstream file(std::string(TESSERA_TEST_DATA) + "/library/closeups.json");
        std::stringstream text;
        text << file.rdbuf();
        // Adds to the load that already holds the game's art. The link check comes after both are
        // in, so that a link from one to the other can resolve.
        loadLibraryText(text.str(), "closeups.json", both);
        checkLibraryLinks(both);
        return both;
    }();
    return load.library;
}

using F = MyVarFields;

// Rows that name the same flag work together: a close-up raises it and a room picture shows it, as
// with stick_hitted and key_hitted. The board raises mike_seen, which its picture shows and the
// dial lock needs as its clue.
const std::vector<CloseupEntry>& sampleRows() {
    // Both members of a set get the same list and differ only in setIndex, which counts from 1.
    // That is how the last one hit can tell that the whole set is done.
    static const FlagList waterPair = {&F::water_hitted1, &F::water_hitted2};
    static const FlagList screwPair = {&F::screw_hitted1, &F::screw_hitted2};
    static const std::vector<CloseupEntry> rows = {
        closeup<ItemTarget>({.symbol = "CloseupTestHammerPlace",
                             .done = &F::hammer_hitted,
                             .pickups = {{.child = "sk", .item = item::box, .taken = &F::box_taken}}},
                            {.item = item::hammer}),
        closeup<ItemTarget>({.symbol = "CloseupTestStickPlace", .done = &F::stick_hitted},
                            {.item = item::stick, .completion = Completion::close}),
        closeup<RoomPicture>({.symbol = "CloseupTestStickPicture",
                              .done = &F::stick_hitted,
                              .pickups = {{.child = "pt1", .item = item::bluePiece, .taken = &F::blue_taken3}}}),
        closeup<ItemTarget>({.symbol = "CloseupTestWaterA"},
                            {.item = item::filledCan, .set = waterPair, .setIndex = 1}),
        closeup<ItemTarget>({.symbol = "CloseupTestWaterB"},
                            {.item = item::filledCan, .set = waterPair, .setIndex = 2}),
        closeup<CompletedByChildren>({.symbol = "CloseupTestSpeaker",
                                      .done = &F::all_screw_hitted,
                                      .pickups = {{.child = "sk", .item = item::speaker, .taken = &F::speaker_taken}}}),
        closeup<ItemTarget>(
            {.symbol = "CloseupTestScrewA", .done = &F::all_screw_hitted},
            {.item = item::screwdriver, .completion = Completion::handOn, .set = screwPair, .setIndex = 1}),
        closeup<ItemTarget>(
            {.symbol = "CloseupTestScrewB", .done = &F::all_screw_hitted},
            {.item = item::screwdriver, .completion = Completion::handOn, .set = screwPair, .setIndex = 2}),
        closeup<SlotBoard>({.symbol = "CloseupTestBoard", .shows = &F::mike_seen, .frames = {.solved = 2}},
                           {.item = item::bluePiece, .slots = FlagSeries::blueHitted}),
        closeup<DialLock>({.symbol = "CloseupTestLock",
                           .done = &F::mike_used,
                           .pickups = {{.child = "sk", .item = item::key, .taken = &F::key_taken}}},
                          {.needs = {&F::mike_seen}, .dials = {.targets = {3, 2}}}),
        closeup<DialLock>(
            {.symbol = "CloseupTestWaterLock", .done = &F::water_used},
            {.needs = FlagSeries::waterHitted, .dials = {.targets = {1, 0}, .angles = {90, 180, 270, 0}}}),
        closeup<MultiStage>({.symbol = "CloseupTestFork",
                             .pickups = {{.child = "pt", .item = item::paperPiece, .taken = &F::paper_taken1},
                                         {.child = "pt1", .item = item::paperPiece, .taken = &F::paper_taken2}}},
                            {.item = item::fork, .stages = {&F::fork_hitted1, &F::fork_hitted2}}),
        closeup<PickupsOnly>({.symbol = "CloseupTestTwoPieces",
                              .pickups = {{.child = "pt1", .item = item::bluePiece, .taken = &F::blue_taken1},
                                          {.child = "pt2", .item = item::bluePiece, .taken = &F::blue_taken2}}}),
        closeup<ItemTarget>({.symbol = "CloseupTestDoor", .done = &F::key_hitted},
                            {.item = item::key, .completion = Completion::close}),
        closeup<RoomPicture>({.symbol = "CloseupTestDoorPicture", .done = &F::key_hitted},
                             {.exit = RoomExit::tapToLabel, .label = "f1"}),
        closeup<RoomPicture>({.symbol = "CloseupTestBoardPicture", .done = &F::mike_seen},
                             {.mirrors = FlagSeries::blueHitted}),
        closeup<LookCloser>({.symbol = "CloseupTestLookCloser"}, {.looked = &F::sofa_clicked}),
        closeup<OrderLock>({.symbol = "CloseupTestOrder",
                            .done = &F::fruits_used,
                            .frames = {.solveStart = 3, .unlock = 4, .solved = 5},
                            .pickups = {{.child = "sk", .item = item::spanner, .taken = &F::span_taken}}},
                           {.buttons = 3,
                            .order = {2, 1, 2},
                            .needs = {&F::fruits_seen},
                            .bounce = true,
                            .glow = GlowFilter{.inner = true},
                            .takesAway = Removal::cutterUsed}),
    };
    return rows;
}

// The room view the close-ups reach as their parent's parent: it opens a
// hotspot on request and closes every one on endFun.
class TestRoomView : public Clip, public HotspotHost {
public:
    using Clip::Clip;
    void endFun() override {
        ++closes;
        // Walks a copy of the child list, so the loop stays valid even if shutting a hotspot
        // changes the children.
        for (const ClipPtr& hotspot : std::vector<ClipPtr>(children())) hotspot->gotoAndStop(1);
    }
    // Lets a test tell that a close-up ended itself; leave() moves the hotspot directly and is not
    // counted here.
    int closes = 0;
};

// Which sample close-up each hotspot of the test room holds.
enum Spot {
    // The values are part of the clip names: spot(hammer) is "test.m1" and, counting on,
    // spot(order) is "test.m13". Adding a name in the middle shifts all later ones away from the
    // art.
    hammer = 1,
    stickPlace,
    waterA,
    waterB,
    speaker,
    board,
    lock,
    waterLock,
    forkPlace,
    twoPieces,
    door,
    look,
    order
};

// A game in its first room with the test room view laid over it.
class CloseupTest : public ::testing::Test {
protected:
    CloseupTest() : game(gameWithSampleCloseups(), "Ads", fakeServices(&fakes)), driver(game.runtime()) {
        // Binding has to come before the view is created, so that the sample symbols inside it are
        // built as their kinds. EXPECT is used because ASSERT returns, which a constructor does
        // not allow.
        EXPECT_TRUE(registerCloseups(game.registry(), game.playContext(), sampleRows()).empty());
        game.registry().bind<TestRoomView>("CloseupTestRoom");
        game.start();
        driver.wait(13000);
        tapOrFail("play_btn");
        tapOrFail("next_btn");
        // Built off the tree on its empty frame 1, so its clips first run inside the game.
        const ClipPtr view = game.runtime().create("CloseupTestRoom");
        // The paths made by spot() start with this name.
        view->setName("test");
        main().addChild(view);
        view->gotoAndStop(2);
        // The cast relies on the binding made above. The pointer does not own the view.
        room = dynamic_cast<TestRoomView*>(view.get());
    }

    // ASSERT returns from this helper only: after a failed tap the failure is recorded, but the
    // calling test runs on.
    void tapOrFail(std::string_view path) {
        std::string error;
        ASSERT_TRUE(driver.tap(path, error)) << error;
    }
    void pressOrFail(std::string_view path) {
        std::string error;
        ASSERT_TRUE(driver.press(path, error)) << error;
        ASSERT_TRUE(driver.release(path, error)) << error;
    }
    // Pickups answer the press and hide; the finger lifts where it was.
    void pressPickup(std::string_view path) {
        Point at;
        std::string error;
        // The point is read before the press, because a pickup that has hidden itself can no
        // longer be found as a touch target for the release.
        ASSERT_TRUE(driver.touchPointOf(clip(std::string(path)), at, error)) << error;
        ASSERT_TRUE(driver.press(path, error)) << error;
        game.runtime().release(at);
    }
    MainTimeline& main() { return dynamic_cast<MainTimeline&>(*driver.root()); }
    InventoryBar& bar() { return main().inventory; }
    MyVar& record() { return game.myVar(); }
    // Exactly one entry counts as held, so an item listed twice in the bar fails the check too.
    bool holds(int item) { return std::ranges::count(bar().items(), item) == 1; }
    static std::string spot(int n) { return "test.m" + std::to_string(n); }
    static std::string closeup(int n) { return spot(n) + ".closeup"; }
    Clip& clip(const std::string& path) {
        Clip* found = driver.find(path);
        // An exception makes the test framework report a failed test with this path, where a null
        // pointer would crash the run.
        if (!found) throw std::runtime_error("no clip " + path);
        return *found;
    }
    void open(int n) { clip(spot(n)).gotoAndStop(2); }
    void leave(int n) { clip(spot(n)).gotoAndStop(1); }
    void give(int item) {
        // Counted items share one icon with a number and go through countedPickup, which keeps
        // IconCount; the others enter the bar singly.
        if (isCounted(item)) {
            bar().countedPickup(item);
        } else {
            bar().subtakeInv(item);
        }
        // Gives the item time to settle in the bar before a test selects it.
        driver.wait(2000);
    }
    void select(int item) { pressOrFail("pannals.content." + iconName(item)); }
    // Selects anew on each use, since an accepted use leaves the item deselected even when some of
    // it remains.
    void useOn(int n, int item) {
        select(item);
        tapOrFail(closeup(n) + ".w1");
    }
    // The lock is the main timeline ignoring the mouse for its children, so it covers the
    // inventory bar as well as the close-up.
    bool inputLocked() { return !main().mouseChildren(); }
    // Serves as a count of accepted uses: a refused item adds none, and four pieces placed on the
    // board give four.
    long numtextSounds() { return std::ranges::count(fakes.sound->effectsPlayed(), std::string("numtext")); }

    // Order matters: fakeServices fills the fakes while game is being built, and driver needs the
    // runtime of a finished game.
    FakeServiceHandles fakes;
    Game game;
    HeadlessDriver driver;
    TestRoomView* room = nullptr;
};

TEST_F(CloseupTest, WrongItemOrNoneChangesNothingAndTheTargetStaysArmed) {
    give(item::stick);
    give(item::hammer);
    open(hammer);
    // The first tap has nothing selected and the second has the wrong item. Neither may use up the
    // target, which the correct use further down proves.
    tapOrFail(closeup(hammer) + ".w1");
    select(item::stick);
    tapOrFail(closeup(hammer) + ".w1");
    EXPECT_FALSE(record().hammer_hitted);
    EXPECT_EQ(clip(closeup(hammer)).currentFrame(), 1);
    EXPECT_TRUE(holds(item::stick));
    EXPECT_TRUE(holds(item::hammer));
    EXPECT_EQ(numtextSounds(), 0);

    useOn(hammer, item::hammer);
    EXPECT_TRUE(record().hammer_hitted);
    EXPECT_FALSE(holds(item::hammer));
}

TEST_F(CloseupTest, SolveAnimationHoldsTheInputLockUntilItsUnlockFrame) {
    give(item::hammer);
    give(item::stick);
    open(hammer);
    useOn(hammer, item::hammer);
    Clip& place = clip(closeup(hammer));
    // The use moves to frame 2 at once. The clip is then on frame 3 after 40 ms and rests on frame
    // 5 well within the next 200 ms, with the lock released.
    EXPECT_EQ(place.currentFrame(), 2);
    EXPECT_TRUE(inputLocked());
    // The driver reports no error for a tap under the lock, so the proof that it was ignored is
    // that the stick is not selected.
    tapOrFail("pannals.content." + iconName(item::stick));
    EXPECT_FALSE(bar().isSelected(item::stick));
    driver.wait(40);  // frame 3
    EXPECT_TRUE(inputLocked());
    driver.wait(200);
    EXPECT_EQ(place.currentFrame(), 5);
    EXPECT_FALSE(place.isPlaying());
    EXPECT_FALSE(inputLocked());
}

TEST_F(CloseupTest, SolvedCloseUpLeftWithoutItsPickupReopensSolvedWithThePickupArmed) {
    give(item::hammer);
    open(hammer);
    useOn(hammer, item::hammer);
    driver.wait(500);
    // Solved and taken are separate flags: hammer_hitted makes the next visit open on frame 5,
    // while box_taken, still false, leaves the pickup there to be pressed.
    leave(hammer);
    open(hammer);
    EXPECT_EQ(clip(closeup(hammer)).currentFrame(), 5);
    pressPickup(closeup(hammer) + ".sk");
    driver.wait(2000);
    EXPECT_TRUE(record().box_taken);
    EXPECT_TRUE(holds(item::box));

    leave(hammer);
    open(hammer);
    EXPECT_FALSE(clip(closeup(hammer) + ".sk").visible());
    EXPECT_FALSE(driver.reachable(clip(closeup(hammer) + ".sk")));
}

TEST_F(CloseupTest, ClosingCompletionEndsTheCloseUpAndTheRoomPictureOffersTheLivePiece) {
    give(item::stick);
    open(stickPlace);
    useOn(stickPlace, item::stick);
    // Nothing closes at the moment of use: the solve animation plays first and then calls endFun
    // once.
    EXPECT_EQ(room->closes, 0);
    driver.wait(200);
    EXPECT_EQ(room->closes, 1);
    EXPECT_FALSE(inputLocked());
    // With the hotspot shut the room picture is on view, and the raised stick_hitted puts it on
    // frame 3, where the piece can be picked up.
    EXPECT_EQ(clip(spot(stickPlace) + ".picture").currentFrame(), 3);

    pressPickup(spot(stickPlace) + ".picture.pt1");
    driver.wait(2000);
    EXPECT_TRUE(record().blue_taken3);
    EXPECT_EQ(record().IconCount, 1);
    EXPECT_TRUE(holds(item::bluePiece));
    // The hotspot already stands on frame 1; sending it there again must not bring the taken piece
    // back.
    leave(stickPlace);
    EXPECT_FALSE(clip(spot(stickPlace) + ".picture.pt1").visible());
}

TEST_F(CloseupTest, TargetSetKeepsTheItemUntilItsLastHitInEitherOrder) {
    for (const auto& [first, second] : {std::pair{waterA, waterB}, std::pair{waterB, waterA}}) {
        // Both orders run in one game, so the flags of the first round have to be cleared. The can
        // is given again because the last hit of a round takes it.
        record().water_hitted1 = record().water_hitted2 = false;
        give(item::filledCan);
        open(first);
        useOn(first, item::filledCan);
        // The icon is hidden while the can is in use. As this was not the last hit, it comes back
        // afterwards, deselected.
        EXPECT_FALSE(bar().icon(item::filledCan)->visible());
        driver.wait(200);
        EXPECT_TRUE(holds(item::filledCan));
        EXPECT_TRUE(bar().icon(item::filledCan)->visible());
        EXPECT_FALSE(bar().isSelected(item::filledCan));
        leave(first);
        open(first);
        EXPECT_EQ(clip(closeup(first)).currentFrame(), 4) << "a hit member reopens done";
        leave(first);

        open(second);
        // The other member's flag is already up, so this hit completes the set and the can goes
        // for good.
        useOn(second, item::filledCan);
        driver.wait(200);
        EXPECT_FALSE(holds(item::filledCan));
        leave(second);
    }
}

TEST_F(CloseupTest, LastScrewHandsOnToItsCloseUpWhichTakesTheScrewdriver) {
    give(item::screwdriver);
    open(speaker);
    select(item::screwdriver);
    // The screws are close-ups of their own inside the speaker's. One hit leaves the other flag
    // down, so the screwdriver stays and the speaker does not move from frame 1.
    tapOrFail(closeup(speaker) + ".screw1.w1");
    driver.wait(200);
    EXPECT_TRUE(holds(item::screwdriver));
    EXPECT_EQ(clip(closeup(speaker)).currentFrame(), 1);

    select(item::screwdriver);
    tapOrFail(closeup(speaker) + ".screw2.w1");
    driver.wait(200);
    EXPECT_TRUE(record().all_screw_hitted);
    EXPECT_FALSE(holds(item::screwdriver));
    // The first wait covered the screw's own animation; this one lets the speaker's play through
    // to frame 5, where its pickup is.
    driver.wait(300);
    EXPECT_EQ(clip(closeup(speaker)).currentFrame(), 5);
    EXPECT_FALSE(inputLocked());
    pressPickup(closeup(speaker) + ".sk");
    EXPECT_TRUE(record().speaker_taken);
}

TEST_F(CloseupTest, SlotBoardVisitedAgainShowsItsPiecesAndTakesExactlyTheRest) {
    // One piece more than the four slots, to see that a full board leaves the fifth in the bar.
    for (int k = 0; k < 5; ++k) give(item::bluePiece);
    open(board);
    for (int k = 0; k < 2; ++k) useOn(board, item::bluePiece);
    leave(board);
    open(board);
    const std::string at = closeup(board);
    // The frame of bb is the number of pieces placed plus one: two pieces give frame 3. The covers
    // c1 and c2 of the filled slots are hidden, c3 is not, and 5 - 2 leaves 3 in the bar.
    EXPECT_EQ(clip(at + ".bb").currentFrame(), 3);
    EXPECT_FALSE(clip(at + ".c1").visible());
    EXPECT_FALSE(clip(at + ".c2").visible());
    EXPECT_TRUE(clip(at + ".c3").visible());
    EXPECT_EQ(record().IconCount, 3);

    // The third piece leaves two, so the icon stays and shows "2" but must be selected again for
    // the fourth.
    useOn(board, item::bluePiece);
    EXPECT_TRUE(holds(item::bluePiece));
    EXPECT_FALSE(bar().isSelected(item::bluePiece));
    EXPECT_EQ(bar().icon(item::bluePiece)->child("gtxt")->text(), "2");
    useOn(board, item::bluePiece);
    // The fourth piece fills the board, which goes to its solved frame 2 and raises mike_seen as
    // well as the slot's own flag.
    EXPECT_EQ(clip(at).currentFrame(), 2);
    EXPECT_TRUE(record().blue_hitted4);
    EXPECT_TRUE(record().mike_seen);
    EXPECT_EQ(record().IconCount, 1) << "a full board takes no fifth piece";
    EXPECT_EQ(numtextSounds(), 4);
}

TEST_F(CloseupTest, BoardPictureMirrorsThePiecesPlacedUntilTheBoardIsDone) {
    const std::string progress = spot(board) + ".picture.bb";
    EXPECT_EQ(clip(progress).currentFrame(), 1);
    for (int k = 0; k < 4; ++k) give(item::bluePiece);
    open(board);
    for (int k = 0; k < 3; ++k) useOn(board, item::bluePiece);
    leave(board);
    // Three pieces put bb on frame 4, but the picture itself stays on frame 1 because mike_seen
    // goes up only with the fourth.
    EXPECT_EQ(clip(spot(board) + ".picture").currentFrame(), 1);
    EXPECT_EQ(clip(progress).currentFrame(), 4);

    open(board);
    useOn(board, item::bluePiece);
    leave(board);
    EXPECT_EQ(clip(spot(board) + ".picture").currentFrame(), 3);
    EXPECT_EQ(clip(progress).currentFrame(), 5);
}

TEST_F(CloseupTest, LastCountedPieceOnTheBoardRemovesTheIcon) {
    give(item::bluePiece);
    open(board);
    useOn(board, item::bluePiece);
    EXPECT_EQ(record().IconCount, 0);
    EXPECT_FALSE(holds(item::bluePiece));
    // With the last piece gone nothing is selected, so this tap must not fill the second slot.
    tapOrFail(closeup(board) + ".w1");
    EXPECT_FALSE(record().blue_hitted2);
}

TEST_F(CloseupTest, DialLockStaysShutBeforeItsClueAndStartsAfreshOnTheNextVisit) {
    open(lock);
    // On frame 1 w1 only leads to the dials on frame 2; it does not try the lock.
    tapOrFail(closeup(lock) + ".w1");
    const std::string at = closeup(lock);
    EXPECT_EQ(clip(at).currentFrame(), 2);
    // These taps bring the dials to frames 3 and 2, which are the row's targets {3, 2}. Only the
    // missing clue, mike_seen, keeps the lock shut.
    for (int k = 0; k < 2; ++k) tapOrFail(at + ".d1");
    tapOrFail(at + ".d2");
    EXPECT_EQ(clip(at + ".d1").currentFrame(), 3);
    EXPECT_EQ(clip(at + ".d2").currentFrame(), 2);
    EXPECT_FALSE(record().mike_used);
    EXPECT_EQ(clip(at).currentFrame(), 2);

    record().mike_seen = true;
    leave(lock);
    open(lock);
    tapOrFail(at + ".w1");
    // The settings of the last visit are gone. Had they been kept, the dials would already stand
    // on their targets.
    EXPECT_EQ(clip(at + ".d1").currentFrame(), 1);
    EXPECT_EQ(clip(at + ".d2").currentFrame(), 1);
    // One tap each gives frames 2 and 2, still wrong for d1. The next tap on d1 gives 3 and 2 and
    // solves the lock at once.
    tapOrFail(at + ".d1");
    tapOrFail(at + ".d2");
    EXPECT_FALSE(record().mike_used);
    tapOrFail(at + ".d1");
    EXPECT_TRUE(record().mike_used);
    EXPECT_EQ(clip(at).currentFrame(), 3);
    EXPECT_TRUE(inputLocked());
    driver.wait(200);
    EXPECT_EQ(clip(at).currentFrame(), 5);
    pressPickup(at + ".sk");
    EXPECT_TRUE(record().key_taken);
}

TEST_F(CloseupTest, DialsWrapAfterTheirLastFrame) {
    open(lock);
    tapOrFail(closeup(lock) + ".w1");
    // Four taps lead back to frame 1 instead of stopping at the dial's last frame.
    for (int k = 0; k < 4; ++k) tapOrFail(closeup(lock) + ".d2");
    EXPECT_EQ(clip(closeup(lock) + ".d2").currentFrame(), 1);
}

TEST_F(CloseupTest, RotatingDialTurnsUnderTheInputLockThenChecks) {
    // The lock needs all four flags of the series, so they are set directly instead of being
    // played for.
    record().water_hitted1 = record().water_hitted2 = record().water_hitted3 = record().water_hitted4 = true;
    open(waterLock);
    const std::string at = closeup(waterLock);
    tapOrFail(at + ".w1");
    tapOrFail(at + ".d1");
    EXPECT_TRUE(inputLocked());
    // The turn is animated, so right after the tap the angle has not changed, though the input
    // lock is already on.
    EXPECT_DOUBLE_EQ(clip(at + ".d1").rotation(), 0);
    tapOrFail(at + ".d1");  // a second turn while the first runs would pass the target
    driver.wait(350);
    EXPECT_FALSE(inputLocked());
    // The targets {1, 0} count turns: one for d1, which is its first angle of 90, and none for d2.
    // Had the second tap counted, d1 would stand at two.
    EXPECT_TRUE(record().water_used) << "d1 on its first angle, d2 untouched";
    EXPECT_EQ(clip(at).currentFrame(), 5);
}

TEST_F(CloseupTest, RotatingDialLockNeedsEveryClueFlagOfItsSeries) {
    record().water_hitted1 = record().water_hitted2 = record().water_hitted3 = true;
    open(waterLock);
    // The same single turn that solves the lock when its clues are complete; here one of the four
    // flags is missing.
    tapOrFail(closeup(waterLock) + ".w1");
    tapOrFail(closeup(waterLock) + ".d1");
    driver.wait(350);
    EXPECT_FALSE(record().water_used);
    EXPECT_EQ(clip(closeup(waterLock)).currentFrame(), 2);
}

TEST_F(CloseupTest, MultiStageTakesTheItemAgainOnlyOnceTheUncoveredPieceIsTaken) {
    give(item::fork);
    open(forkPlace);
    const std::string at = closeup(forkPlace);
    useOn(forkPlace, item::fork);
    EXPECT_TRUE(record().fork_hitted1);
    driver.wait(200);
    EXPECT_EQ(clip(at).currentLabel(), "s1");
    EXPECT_TRUE(holds(item::fork));
    // The fork is still held and selected, but pt has not been taken, so the close-up refuses it.
    useOn(forkPlace, item::fork);
    EXPECT_FALSE(record().fork_hitted2) << "the piece of stage 1 is still there";

    pressPickup(at + ".pt");
    driver.wait(2000);
    EXPECT_TRUE(record().paper_taken1);
    useOn(forkPlace, item::fork);
    EXPECT_TRUE(record().fork_hitted2);
    // The second stage is the last, so now the fork leaves the bar; after the first it had to
    // stay.
    EXPECT_FALSE(holds(item::fork));
    driver.wait(200);
    EXPECT_EQ(clip(at).currentLabel(), "s3");

    leave(forkPlace);
    open(forkPlace);
    EXPECT_EQ(clip(at).currentLabel(), "s3") << "a later visit resumes at the latest stage";
    // The stage and the pickups are restored from separate flags: pt stays hidden because
    // paper_taken1 is up, while pt1 is still there to take.
    EXPECT_FALSE(clip(at + ".pt").visible());
    pressPickup(at + ".pt1");
    EXPECT_TRUE(record().paper_taken2);
}

TEST_F(CloseupTest, PickupsOnlyCloseUpHidesWhatWasTakenOnTheNextVisit) {
    open(twoPieces);
    // Takes the second piece first: each pickup has its own flag, so the order is free.
    pressPickup(closeup(twoPieces) + ".pt2");
    driver.wait(2000);
    EXPECT_TRUE(record().blue_taken2);
    EXPECT_EQ(record().IconCount, 1);
    leave(twoPieces);
    open(twoPieces);
    EXPECT_FALSE(clip(closeup(twoPieces) + ".pt2").visible());
    pressPickup(closeup(twoPieces) + ".pt1");
    driver.wait(2000);
    EXPECT_EQ(record().IconCount, 2);
    // Both pickups give the same counted item, so they share one icon whose text rises to "2".
    EXPECT_EQ(bar().icon(item::bluePiece)->child("gtxt")->text(), "2");
}

TEST_F(CloseupTest, OpenDoorPictureTakesTheMainTimelineToItsLabel) {
    give(item::key);
    open(door);
    useOn(door, item::key);
    // The key's completion closes the close-up after its animation, which brings the room picture
    // back, now on its open frame 3.
    driver.wait(200);
    EXPECT_EQ(clip(spot(door) + ".picture").currentFrame(), 3);
    tapOrFail(spot(door) + ".picture.w1");
    EXPECT_EQ(main().currentLabel(), "f1");
}

TEST_F(CloseupTest, LookCloserWithAStepFlagOpensOnItsViewFromThenOn) {
    const std::string at = closeup(look);
    open(look);
    EXPECT_EQ(clip(at).currentFrame(), 1);
    leave(look);
    EXPECT_FALSE(record().sofa_clicked) << "only the tap sets the step";

    open(look);
    tapOrFail(at + ".w1");
    EXPECT_TRUE(record().sofa_clicked);
    EXPECT_EQ(clip(at).currentFrame(), 2);
    leave(look);
    open(look);
    EXPECT_EQ(clip(at).currentFrame(), 2);
    // The later visit must rest on the view and not play on from it.
    EXPECT_FALSE(clip(at).isPlaying());
}

TEST_F(CloseupTest, LookCloserWithoutAStepFlagOpensOnFrameOneEachTime) {
    // The dial lock has the same first step, from frame 1 to its dials, and its row names no flag
    // for it. Nothing remembers the tap, so the next visit starts on frame 1.
    open(lock);
    tapOrFail(closeup(lock) + ".w1");
    EXPECT_EQ(clip(closeup(lock)).currentFrame(), 2);
    leave(lock);
    open(lock);
    EXPECT_EQ(clip(closeup(lock)).currentFrame(), 1);
}

// Flags are members of the record, so a misspelt one does not compile; what is
// left to check when binding is what the catalogue can back.
TEST(RegisterCloseups, RowsTheCatalogueCannotBackStayUnboundAndSayWhy) {
    // The first row is valid; each of the others has one fault: an unknown item, a pickup without
    // an item, a pickup without a taken flag, an uncounted item on a board, and stages without an
    // item.
    const std::vector<CloseupEntry> rows = {
        closeup<ItemTarget>({.symbol = "Good", .done = &F::hammer_hitted}, {.item = item::hammer}),
        closeup<ItemTarget>({.symbol = "NoItem", .done = &F::hammer_hitted}, {.item = 99}),
        closeup<PickupsOnly>(
            {.symbol = "NoPickupItem", .pickups = {{.child = "sk", .item = 0, .taken = &F::box_taken}}}),
        closeup<PickupsOnly>({.symbol = "NoTakenFlag", .pickups = {{.child = "sk", .item = item::box}}}),
        closeup<SlotBoard>({.symbol = "UncountedBoard"}, {.item = item::hammer, .slots = FlagSeries::blueHitted}),
        closeup<MultiStage>({.symbol = "NoStageItem"}, {.stages = {&F::fork_hitted1}}),
    };
    ClipRegistry registry;
    testing::IdlePlayContext play;
    const std::vector<std::string> errors = registerCloseups(registry, play, rows);
    // One bad row must not keep the valid ones from being bound.
    EXPECT_TRUE(registry.bound("Good"));
    for (const char* bad : {"NoItem", "NoPickupItem", "NoTakenFlag", "UncountedBoard", "NoStageItem"}) {
        EXPECT_FALSE(registry.bound(bad)) << bad;
        // Each message starts with the symbol of its row, so it can be traced back to the table.
        EXPECT_TRUE(std::ranges::any_of(errors, [&](const std::string& e) { return e.starts_with(bad); })) << bad;
    }
}

// A kind of the test's own: `w1` counts taps on frame 2, the needed one sets its flag.
struct TallyParams {
    Flag flag = nullptr;
    int needed = 2;
};

class Tally : public KindClip<TallyParams> {
public:
    using Params = TallyParams;
    static constexpr std::string_view kindName = "tally";

    Tally(const ClipInit& init, PlayContext& play, const Data& data) : KindClip(init, play, data) {
        // The target is armed from the script of the frame it stands on, and stop() holds the clip
        // there to wait for taps.
        onFrame(2, [this] {
            stop();
            armTarget("w1", &Tally::tapped);
        });
    }

private:
    void tapped() {
        // Comparing with == raises the flag on one tap only. With needed = 2 the first tap makes 1
        // and does nothing, and the second makes 2 and raises it.
        if (++taps_ == params().needed) raise(play().record(), params().flag);
    }
    int taps_ = 0;
};

// A kind needs nothing but its class and a row naming it.
TEST_F(CloseupTest, AKindDefinedOutsideTheTemplateBindsAndPlaysWithItsOwnParameters) {
    // The factory is qualified because, inside this fixture, the plain name closeup finds the
    // static member that builds clip paths.
    const std::vector<CloseupEntry> rows = {
        tessera::closeup<Tally>({.symbol = "CloseupTestOwnKind"}, {.flag = &F::sofa_clicked, .needed = 2})};
    ASSERT_TRUE(registerCloseups(game.registry(), game.playContext(), rows).empty());
    const ClipPtr tally = game.runtime().create("CloseupTestOwnKind");
    // Shows that the registry built the test's own class for this symbol and not a plain clip.
    ASSERT_NE(dynamic_cast<Tally*>(tally.get()), nullptr);
    tally->setName("tally");
    main().addChild(tally);
    tally->gotoAndStop(2);
    tapOrFail("tally.w1");
    EXPECT_FALSE(record().sofa_clicked);
    tapOrFail("tally.w1");
    EXPECT_TRUE(record().sofa_clicked);
}

// A kind's parameters are read back only as that kind.
TEST(CloseupEntry, ParamsAreFoundOnlyThroughTheirOwnKind) {
    const CloseupEntry lock = closeup<DialLock>({.symbol = "Lock"}, {.dials = {.targets = {4, 2}}});
    ASSERT_NE(lock.paramsOf<DialLock>(), nullptr);
    EXPECT_EQ(lock.paramsOf<DialLock>()->dials.targets, (std::vector<int>{4, 2}));
    // Asking for another kind gives null, so callers can use the lookup as a test of the kind.
    EXPECT_EQ(lock.paramsOf<ItemTarget>(), nullptr);
    EXPECT_EQ(lock.kind(), "dial lock");
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// Taps one of the order lock's buttons and waits out its press bump.
class OrderLockTest : public CloseupTest {
protected:
    void press(int button) {
        tapOrFail(closeup(order) + ".d" + std::to_string(button));
        EXPECT_TRUE(inputLocked());
        // 350 ms outlast the bump. Without the wait the next tap would fall under the input lock
        // and be lost.
        driver.wait(350);
        EXPECT_FALSE(inputLocked());
    }
};

TEST_F(OrderLockTest, OnlyTheFirstTapsCountAndTheClueMustBeSeen) {
    // The cutter is given but never selected, to show that solving takes it anyway.
    give(item::cutter);
    open(order);
    tapOrFail(closeup(order) + ".w1");
    // This is the right order, 2 1 2, so only the unseen clue keeps the lock shut.
    for (const int button : {2, 1, 2}) press(button);
    EXPECT_FALSE(record().fruits_used) << "the order before its clue";

    record().fruits_seen = true;
    leave(order);
    open(order);
    tapOrFail(closeup(order) + ".w1");
    // The last three taps are the right order, but the lock judges the first three, 1 2 1.
    for (const int button : {1, 2, 1, 2}) press(button);
    EXPECT_FALSE(record().fruits_used) << "a wrong first tap spoils the order";

    // A new visit drops the taps counted so far, which is the only way on after a wrong order.
    leave(order);
    open(order);
    tapOrFail(closeup(order) + ".w1");
    EXPECT_FALSE(clip(closeup(order) + ".d1").glow().has_value());
    press(2);
    EXPECT_TRUE(clip(closeup(order) + ".d2").glow().has_value());
    // The glow of a pressed button stays, while the bump has to return it to its full size.
    EXPECT_DOUBLE_EQ(clip(closeup(order) + ".d2").scaleX(), 1);
    press(1);
    // Tapped directly instead of through press(), to look at the record before the bump is over.
    tapOrFail(closeup(order) + ".d2");
    EXPECT_FALSE(record().fruits_used) << "the check waits for the bump";
    driver.wait(350);
    EXPECT_TRUE(record().fruits_used);
    EXPECT_FALSE(holds(item::cutter)) << "the fixed item goes, selected or not";
    driver.wait(200);
    EXPECT_EQ(clip(closeup(order)).currentFrame(), 5);
    pressPickup(closeup(order) + ".sk");
    EXPECT_TRUE(record().span_taken);
}

TEST_F(OrderLockTest, OpenedAgainOnceSolvedItRestsOnItsSolvedFrame) {
    // Setting the flag directly skips the solving, so frame 5 here comes from the record alone.
    record().fruits_used = true;
    open(order);
    EXPECT_EQ(clip(closeup(order)).currentFrame(), 5);
}

}  // namespace
}  // namespace tessera
