/*
 * Steps a Clock by hand with advanceTo and checks which callbacks ran, in what order and at what
 * clock time. The fixture's callbacks append "what@time" strings to one shared log, so a single
 * vector comparison catches wrong order, wrong time and missing or extra calls. Tests about timers
 * and events first clear the frame handler to keep frames out of that log. The last test uses a
 * whole runtime instead, to tie a timer to the life of a clip.
 */
#include "platform/clock.h"
#include "platform/clip.h"
#include "platform/event_queue.h"
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

class ClockTest : public ::testing::Test {
protected:
    ClockTest() : clock(events) {
        clock.setFrameHandler([this] { log.push_back("frame@" + std::to_string(clock.now())); });
    }

    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(clock.now())); };
    }

    // Declared before clock, which is built from it; members are initialised in this order.
    EventQueue events;
    Clock clock;
    std::vector<std::string> log;
};

TEST_F(ClockTest, FramesFallOnWholeMillisecondsAtThirtyPerSecond) {
    // Frame n falls on n * 1000 / 30 rounded down: 33.3 gives 33, 66.7 gives 66 and 100 stays 100.
    // The rounding does not add up, so 1000 ms hold exactly 30 frames.
    clock.advanceTo(100);
    EXPECT_EQ(log, (std::vector<std::string>{"frame@33", "frame@66", "frame@100"}));
    clock.advanceTo(1000);
    EXPECT_EQ(clock.framesRun(), 30u);
}

TEST_F(ClockTest, EverythingDueAtOneMomentRunsInTheDocumentedOrder) {
    clock.setFrameHandler({});
    // Passing the frame at 33 without a handler keeps it out of the log.
    clock.advanceTo(50);
    events.post(note("event"));
    clock.every(16, note("interval-started-first"));  // due at 66
    clock.after(16, note("once-started-second"));     // due at 66
    clock.after(10, note("earlier"));                 // due at 60
    clock.setFrameHandler(note("frame"));
    clock.advanceTo(66);
    EXPECT_EQ(log, (std::vector<std::string>{"event@60", "earlier@60", "interval-started-first@66",
                                             "once-started-second@66", "frame@66"}));
}

TEST_F(ClockTest, RepeatingTimerCountsAsStartedAgainWhenItRearms) {
    clock.setFrameHandler({});
    clock.every(100, note("a"));
    clock.after(200, note("b"));  // started after a, but before a re-armed at 100
    clock.advanceTo(200);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "b@200", "a@200"}));
}

TEST_F(ClockTest, StoppedTimersDoNothingAndHandlesOutliveThem) {
    clock.setFrameHandler({});
    TimerHandle interval = clock.every(100, note("tick"));
    TimerHandle once = clock.after(150, note("once"));
    clock.advanceTo(250);
    EXPECT_TRUE(interval.running());
    EXPECT_FALSE(once.running()) << "a one-shot is over once it ran";
    interval.stop();
    clock.advanceTo(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@100", "once@150", "tick@200"}));
    EXPECT_NE(interval.id(), once.id());
    TimerHandle none;
    none.stop();
    EXPECT_FALSE(none.running());
}

TEST_F(ClockTest, TimerCanStopItselfAndStartAnother) {
    clock.setFrameHandler({});
    TimerHandle self;
    // The callback captures self by reference, so when it runs it sees the handle assigned after
    // every() returned.
    self = clock.every(10, [&] {
        log.push_back("self@" + std::to_string(clock.now()));
        self.stop();
        clock.after(0, note("follow"));
    });
    clock.advanceTo(100);
    EXPECT_EQ(log, (std::vector<std::string>{"self@10", "follow@10"}));
}

TEST_F(ClockTest, EventsPostedWhileDeliveringWaitUntilTheStepIsOver) {
    clock.setFrameHandler({});
    events.post([&] {
        log.push_back("first@" + std::to_string(clock.now()));
        events.post(note("second"));
    });
    clock.after(5, note("timer"));
    clock.advanceTo(5);
    // The second event still reads 5: it comes after that step's timer but before the clock moves
    // on.
    clock.advanceTo(7);
    EXPECT_EQ(log, (std::vector<std::string>{"first@5", "timer@5", "second@5"}));
}

TEST(ClockGuard, TimerGuardedByADisposedClipIsANoOp) {
    testing::TestRuntime game(R"({"symbols": {"R": {"size": [10, 10]}}})");
    Clip& root = game.show("R");
    ClipPtr guard = game.runtime().create("R");
    root.addChild(guard);
    int calls = 0;
    TimerHandle handle = game.runtime().clock().every(
        10, [&] { ++calls; }, guard);
    // 25 ms cover the calls at 10 and 20. After the dispose no further call may come, though
    // nothing stopped the handle.
    game.runtime().advanceBy(25);
    guard->dispose();
    game.runtime().advanceBy(100);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(handle.running());
}

}  // namespace
}  // namespace tessera
