// The saved game across restarts of the application, and the platforms and
// stores that a play script cannot set up: these tests start the game more than
// once over one store's disk.

#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/lifecycle/fake_lifecycle.h"
#include "platform/network/fake_network.h"
#include "platform/script/headless_driver.h"
#include "platform/sound/fake_sound.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "shell/game.h"
#include "shell/main_timeline.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace tessera {
namespace {

using StoreMaker = std::function<std::unique_ptr<KeyValueStore>()>;

// Every AppRun waits this long in its constructor, so a test begins on the title.
constexpr std::int64_t kSplashMs = 13000;

// Loaded on the first call and then shared by all runs in the process. The static keeps the
// returned reference valid until the process ends.
const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

// One run of the application on the doubles, with the store it is given.
class AppRun {
public:
    // beforeStart runs after the game is built and before it starts, which is the point to change
    // a double whose state is read at the start, such as the architecture or the network
    // interfaces.
    explicit AppRun(const StoreMaker& makeStore, const std::function<void(FakeServiceHandles&)>& beforeStart = {}) {
        const ServiceMaker doubles = fakeServices(&fakes, picturesFromFiles());
        game = std::make_unique<Game>(gameLibrary(), "Ads", [&](Runtime& runtime) {
            Services services = doubles(runtime);
            services.store = makeStore();
            // The services own the store and this pointer only looks at it. Over a store of
            // another class, such as SqliteStore, the cast gives null, so fakes.store may be used
            // only in runs over a MemoryStore.
            fakes.store = dynamic_cast<MemoryStore*>(services.store.get());
            return services;
        });
        if (beforeStart) beforeStart(fakes);
        game->start();
        driver = std::make_unique<HeadlessDriver>(game->runtime());
        wait(kSplashMs);
    }

    MainTimeline& main() { return dynamic_cast<MainTimeline&>(*driver->root()); }
    // Throws when the path leads nowhere, so a mistyped or absent clip ends the test with its path
    // in the message instead of a null dereference. tap reports its failures the same way.
    Clip& at(std::string_view path) {
        Clip* clip = driver->find(path);
        if (!clip) throw std::runtime_error("no clip at " + std::string(path));
        return *clip;
    }
    void tap(std::string_view path) {
        std::string error;
        if (!driver->tap(path, error)) throw std::runtime_error(error);
    }
    void wait(std::int64_t ms) { driver->wait(ms); }
    std::string label() { return main().currentLabel(); }

    // Works from the title only: the first tap leads to the instructions, the second into the
    // first room.
    void startPlay() {
        tap("play_btn");
        tap("next_btn");
    }
    void goHome() {
        tap("menubtn");
        tap("menubg.hm_btn");
    }

    // Declared first and so destroyed last: the service maker was given this object's address, and
    // the game and its driver go before it.
    FakeServiceHandles fakes;
    std::unique_ptr<Game> game;
    std::unique_ptr<HeadlessDriver> driver;
};

// The entries are copied into the maker, so the caller's may go away, and each call builds a new
// store from the same starting entries.
StoreMaker memoryStoreOver(const StoreEntries& disk) {
    return [disk] { return std::make_unique<MemoryStore>(disk); };
}

TEST(SavedGameAcrossRestarts, ContinuesInTheStoredRoomWithClockCountdownAndProgressButNotTheUnlock) {
    const testing_support::TempDir folder;
    // Each call opens the same folder and name, so the second run reads what the first one wrote.
    const StoreMaker sqlite = [&] { return std::make_unique<SqliteStore>(folder.path(), "tessera"); };
    {
        // The enclosing block ends this run, and its store with it, before the second run opens
        // the same folder.
        AppRun first(sqlite);
        EXPECT_EQ(first.at("loadbtn").currentFrame(), 1) << "a first start offers no continue";
        first.startPlay();
        first.wait(65000);
        // Three steps right from the first room lead to f3, the room the second run has to reopen.
        for (int step = 0; step < 3; ++step) first.tap("Right_btn");
        first.main().myVar.key_hitted2 = true;
        first.main().myVar.screenDismiss = true;
        first.goHome();
    }
    AppRun second(sqlite);
    ASSERT_EQ(second.at("loadbtn").currentFrame(), 2);
    second.tap("loadbtn");
    MainTimeline& main = second.main();
    EXPECT_EQ(main.currentLabel(), "f3");
    EXPECT_TRUE(main.myVar.key_hitted2);
    // Read before any time passes in the room, so these are the stored values themselves: 65
    // seconds played and 235 left, together the 300 of a full countdown.
    EXPECT_EQ(main.play.timerunss, 65);
    EXPECT_DOUBLE_EQ(main.play.timeCnt, 235);
    // One more second shows that time runs on from the stored values: 65 becomes 66, shown as
    // 01:06, and 235 becomes 234.
    second.wait(1000);
    EXPECT_EQ(second.at("timer_txt").text(), "01:06");
    EXPECT_EQ(main.play.score, 462);
    EXPECT_EQ(second.at("txt1").text(), "234");

    // The walkthrough unlock lived only in the first run: the offer comes back.
    EXPECT_FALSE(main.myVar.screenDismiss);
    second.tap("walk_btn");
    EXPECT_TRUE(second.at("watch_vid").visible());
    EXPECT_TRUE(main.myVar.Hint_clicked);
}

TEST(SavedGameAcrossRestarts, ClockAndScoreAtTheirTopStayThere) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // The clock starts at its top and the score 3 below it, so a plain addition would overflow a
    // 32-bit integer. Both must stop at the top.
    const StoreEntries disk = {
        {"lastFrame", std::int32_t{4}}, {"timerunss", top}, {"score", top - 3}, {"timeCnt", 200.0}};
    AppRun run(memoryStoreOver(disk));
    run.tap("loadbtn");
    run.wait(2000);
    EXPECT_EQ(run.main().play.timerunss, top);
    EXPECT_EQ(run.main().play.score, top);
    // 2147483647 seconds are 35791394 minutes, which make 2147483640 seconds, and 7 more. The
    // minutes are not cut to two digits.
    EXPECT_EQ(run.at("timer_txt").text(), "35791394:07");
}

// A saved game without the seconds left, or with a number the game cannot have
// stored: the countdown shows 0, never a negative number, and starts its round.
TEST(SavedGameAcrossRestarts, TheCountdownOfASaveWithoutItsSecondsLeftNeverShowsANegativeNumber) {
    // The first disk lacks timeCnt and the second holds -5. Both must lead to the same display.
    for (const StoreEntries& disk : {StoreEntries{{"lastFrame", std::int32_t{4}}},
                                     StoreEntries{{"lastFrame", std::int32_t{4}}, {"timeCnt", -5.0}}}) {
        AppRun run(memoryStoreOver(disk));
        run.tap("loadbtn");
        run.wait(1000);
        EXPECT_EQ(run.at("txt1").text(), "0");
        EXPECT_TRUE(run.main().adverts.countdownAnimationShowing());
        for (int second = 0; second < 10; ++second) {
            run.wait(1000);
            const std::string shown = run.at("txt1").text();
            // The text may be empty at some of these moments. The check for emptiness comes first
            // because front() on an empty string is undefined.
            EXPECT_TRUE(shown.empty() || shown.front() != '-') << shown;
        }
    }
}

// A save that fails tells the player once a run, in a notice that goes by itself.
TEST(SavedGameAcrossRestarts, SavingThatFailsIsToldOnceARun) {
    AppRun run(memoryStoreOver({}));
    run.startPlay();
    // Arms the failure of one flush only, so it has to be set again before the second save below.
    run.fakes.store->failNextFlush();
    // Leaving for the background is what saves here. The notice is looked at after the return,
    // with no time passed in between.
    run.fakes.lifecycle->raiseDeactivate();
    run.fakes.lifecycle->raiseActivate();
    EXPECT_TRUE(run.at("notice").visible());
    EXPECT_EQ(run.at("notice").text(), PlayerNotice::savingOff);
    run.wait(PlayerNotice::shownMs);
    EXPECT_FALSE(run.at("notice").visible());
    run.fakes.store->failNextFlush();
    // Going home saves by another route than the background did. This flush fails as well, but the
    // notice has had its one showing.
    run.goHome();
    EXPECT_FALSE(run.at("notice").visible()) << "told once a run";
}

TEST(SavedGameAcrossRestarts, AGameThatCannotBeSavedAgainIsOfferedAndTheTitleSaysSo) {
    const StoreEntries disk = {{"lastFrame", std::int32_t{4}}, {"timeCnt", 200.0}};
    AppRun run([disk] {
        auto store = std::make_unique<MemoryStore>(disk);
        // Reported before the game receives the store, so the title already has to show the notice
        // when the splash is over.
        store->reportSavingOff();
        return store;
    });
    EXPECT_EQ(run.at("loadbtn").currentFrame(), 2);
    EXPECT_TRUE(run.at("notice").visible());
    EXPECT_EQ(run.at("notice").text(), PlayerNotice::savingOff);
    // Saving is off but loading is not: the stored frame 4 still opens its room, main.
    run.tap("loadbtn");
    EXPECT_EQ(run.main().currentLabel(), "main");
}

// Where the application was left, and whether the next start offers to continue.
struct LeavingCase {
    const char* name;
    // Gets a run standing on the title and takes it to the point where it is left. The run is
    // destroyed right afterwards, without any further event being raised.
    std::function<void(AppRun&)> leave;
    bool continueOffered;
};

class LeavingTheGame : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingTheGame, NextStartOffersContinueOnlyAfterASave) {
    StoreEntries disk;
    {
        AppRun first(memoryStoreOver({}));
        GetParam().leave(first);
        // Copied while the first run still lives, because the store goes with it. Only flushed
        // entries count as being on disk, so values that were merely written are lost to the
        // second run.
        disk = first.fakes.store->onDisk();
    }
    AppRun second(memoryStoreOver(disk));
    // Frame 2 of the button offers to continue, frame 1 does not.
    EXPECT_EQ(second.at("loadbtn").currentFrame(), GetParam().continueOffered ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Shell, LeavingTheGame,
                         ::testing::Values(LeavingCase{"HomeFromARoom",
                                                       [](AppRun& run) {
                                                           run.startPlay();
                                                           run.goHome();
                                                       },
                                                       true},
                                           LeavingCase{"SentToTheBackgroundInARoom",
                                                       [](AppRun& run) {
                                                           run.startPlay();
                                                           run.fakes.lifecycle->raiseDeactivate();
                                                       },
                                                       true},
                                           LeavingCase{"KeyPressInARoom",
                                                       [](AppRun& run) {
                                                           run.startPlay();
                                                           run.fakes.lifecycle->raiseKeyDown(kBackKey);
                                                       },
                                                       true},
                                           // OK keeps the game before the application closes.
                                           LeavingCase{
                                               "OkOnTheOfflineNotice",
                                               [](AppRun& run) {
                                                   run.startPlay();
                                                   run.fakes.network->setInterfaces(InterfaceList{{"wlan0", false}});
                                                   run.fakes.network->announceChange();
                                                   // The notice does not come with the announcement but
                                                   // with a later check, so time must pass before its
                                                   // button can be tapped. An earlier tap would throw.
                                                   run.wait(2000);
                                                   run.tap("popUp.okBtn");
                                               },
                                               true},
                                           // A room entry writes its number but never the disk: nothing to continue.
                                           LeavingCase{"KilledInARoom", [](AppRun& run) { run.startPlay(); }, false},
                                           LeavingCase{"ClosedInARoom",
                                                       [](AppRun& run) {
                                                           run.startPlay();
                                                           run.fakes.lifecycle->raiseExiting();
                                                       },
                                                       true},
                                           LeavingCase{"PlayAfterHomeThenAwayOnTheInstructions",
                                                       [](AppRun& run) {
                                                           run.startPlay();
                                                           run.goHome();
                                                           // Going home has just saved a game that could be
                                                           // continued. Play begins a new one, and leaving from
                                                           // the instructions must not bring the old offer
                                                           // back.
                                                           run.tap("play_btn");
                                                           run.fakes.lifecycle->raiseDeactivate();
                                                       },
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the title's continue button does for a store that holds this.
struct StoredCase {
    const char* name;
    StoreEntries disk;
    int buttonFrame;       // 1 inactive look (also the authored one), 2 active
    const char* afterTap;  // the label a tap on it leads to
};

class ContinueButton : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ContinueButton, ShowsAndActsAsTheStoreSays) {
    AppRun run(memoryStoreOver(GetParam().disk));
    EXPECT_EQ(run.at("loadbtn").currentFrame(), GetParam().buttonFrame);
    // The button is tapped in its inactive look too: the tap must then do nothing, which leaves
    // the label at playpage.
    run.tap("loadbtn");
    EXPECT_EQ(run.label(), GetParam().afterTap);
}

// lastFrame counts only as a 32-bit integer that names a room. The integer 6 leads to f2, while
// the double 6.0, the 0 and the 10 are treated like an empty store.
INSTANTIATE_TEST_SUITE_P(Shell, ContinueButton,
                         ::testing::Values(StoredCase{"EmptyStore", {}, 1, "playpage"},
                                           StoredCase{"DataButNoRoom", {{"score", std::int32_t{70}}}, 1, "playpage"},
                                           StoredCase{"RoomZero", {{"lastFrame", std::int32_t{0}}}, 1, "playpage"},
                                           StoredCase{"RoomOfAnotherKind", {{"lastFrame", 6.0}}, 1, "playpage"},
                                           // Only a room frame wrote it, no full save followed.
                                           StoredCase{"OnlyTheRoom", {{"lastFrame", std::int32_t{6}}}, 2, "f2"},
                                           // Not a room at all (a damaged save): nothing to continue.
                                           StoredCase{"NotARoom", {{"lastFrame", std::int32_t{10}}}, 1, "playpage"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContinueButtonOverAPartialStore, MissingKeysLoadAsStartValuesAndTheSetupRunsAgain) {
    AppRun run(memoryStoreOver({{"lastFrame", std::int32_t{6}}}));
    MainTimeline& main = run.main();
    // Set to values the store does not hold, so that a load which skipped missing keys would leave
    // them standing and fail the checks below.
    main.play.score = 99;
    // If the load left this true, the setup would count as done, and neither the play clock nor
    // the music would start on entering the room.
    main.play.once = true;
    run.tap("loadbtn");
    EXPECT_EQ(main.play.score, 0);
    EXPECT_EQ(main.play.timerunss, 0);
    EXPECT_DOUBLE_EQ(main.play.timeCnt, 0);
    EXPECT_TRUE(main.play.once) << "the first-entry setup ran on entering the room";
    EXPECT_TRUE(main.clock.playClockRunning());
    EXPECT_TRUE(run.fakes.sound->musicPlaying());
}

TEST(SavedGameWriteFailure, IsReportedOnceAndPlayGoesOn) {
    AppRun run(memoryStoreOver({}));
    run.startPlay();
    run.fakes.store->failNextFlush();
    ::testing::internal::CaptureStderr();
    // Going home makes the flush that fails. The capture of stderr must already be on, since the
    // message is written during this call.
    run.goHome();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
    // One line break in all that was captured means one line, from the store and the game
    // together.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(run.label(), "playpage");
    // The failed attempt is the only flush counted, so entering the room made none either.
    EXPECT_EQ(run.fakes.store->flushCount(), 1) << "no retry";
    // The values remain in the running store although they missed the disk, so the same run can
    // still continue.
    run.tap("loadbtn");
    EXPECT_EQ(run.label(), "main");
}

TEST(LifecycleOffArm, OnlyTheResumeHandlerIsInstalled) {
    // Has to be set before the start, because the architecture decides which handlers the game
    // installs then.
    AppRun run(memoryStoreOver({}), [](FakeServiceHandles& fakes) { fakes.lifecycle->setArchitecture("x86_64"); });
    run.startPlay();
    FakeLifecycle& app = *run.fakes.lifecycle;
    FakeSound& sound = *run.fakes.sound;
    app.raiseKeyDown(kBackKey);
    app.raiseDeactivate();
    EXPECT_TRUE(run.fakes.store->onDisk().empty()) << "neither keys nor the background save here";
    EXPECT_FALSE(run.main().timedeactive);
    EXPECT_TRUE(sound.musicPlaying());
    // Empties the record so that the first call found below belongs to the resume.
    sound.clearRecord();
    app.raiseActivate();
    EXPECT_FALSE(app.keepAwake());
    ASSERT_FALSE(sound.calls().empty()) << "the resume still restarts the music";
    // Everything is stopped before the music starts again. The music was still playing, so without
    // the stop a second loop would run beside the first.
    EXPECT_EQ(sound.calls().front().kind, FakeSound::Call::Kind::StopAll);
    EXPECT_EQ(sound.musicLoopsPlaying(), 1);
}

TEST(NoNetworkInformation, FirstCheckAfterPlayBeganShowsTheNotice) {
    // An empty optional means that nothing is known about the interfaces, which differs from a
    // list in which one is down.
    AppRun run(memoryStoreOver({}), [](FakeServiceHandles& fakes) { fakes.network->setInterfaces(std::nullopt); });
    EXPECT_FALSE(run.at("popUp").visible()) << "before play the game stays online";
    run.startPlay();
    run.fakes.network->announceChange();
    EXPECT_TRUE(run.main().myVar.monVal);
    // The announcement sets monVal at once, but the notice waits for the next check, which falls
    // within these two seconds.
    run.wait(2000);
    EXPECT_TRUE(run.at("popUp").visible());
    EXPECT_FALSE(run.fakes.sound->musicPlaying());
}

TEST(MuteSwitchBeforeTheSetup, MutesButCannotUnmute) {
    AppRun run(memoryStoreOver({}));
    run.startPlay();
    MainTimeline& main = run.main();
    // Entering the room has set this. Clearing it puts the game back in the state before the setup
    // while the room stays open.
    main.play.once = false;
    main.clock.bg_fun();
    EXPECT_TRUE(main.ef_mut);
    // A switch would turn the sound on again here. With once still false the second call leaves it
    // muted, and the button stays on frame 2.
    main.clock.bg_fun();
    EXPECT_TRUE(main.ef_mut);
    EXPECT_FALSE(run.fakes.sound->musicPlaying());
    EXPECT_EQ(run.at("menubg.bg_snd").currentFrame(), 2);
}

}  // namespace
}  // namespace tessera
