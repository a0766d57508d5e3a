/*
 * Shows a small clip library through the runtime and checks the order in which frame scripts run,
 * when children are built, kept or disposed, and how ticks move playheads. In the fixture's tests,
 * clips append to one shared log and then run an optional hook, so a test sets its hook before the
 * event that should trigger it and clears the log to leave out start-up entries. Tests move time
 * by hand with advanceTo or advanceBy; three ticks fall in 100 ms, so 34 reaches the first and 67
 * the second. The last two tests use small libraries of their own without the logging clips.
 */
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessera {
namespace {

using testing::TestRuntime;

// Writes "symbol@frame" into a shared log whenever one of its frame scripts runs,
// then runs whatever the test hung on that symbol and frame.
class LoggingClip : public Clip {
public:
    using Hooks = std::map<std::pair<std::string, int>, std::function<void(Clip&)>>;

    // Both the log and the hooks are held by reference for as long as the scripts can run, so they
    // must outlive that. The hook is looked up when the script runs, which lets a test add one
    // after the clip was built.
    LoggingClip(const ClipInit& init, std::vector<std::string>& log, Hooks& hooks) : Clip(init) {
        for (int f = 1; f <= totalFrames(); ++f) {
            // The frame number is copied, since the loop variable has moved on by the time a
            // script runs.
            addFrameScript(f, [this, f, &log, &hooks] {
                log.push_back(symbolName() + "@" + std::to_string(f));
                // The entry is logged before the hook runs, so whatever the hook causes comes
                // after it: a jump made in Root's first script gives "Root@1", then "Root@3".
                if (const auto hook = hooks.find({symbolName(), f}); hook != hooks.end()) hook->second(*this);
            });
        }
    }
};

class Timeline : public ::testing::Test {
protected:
    // Root: 4 frames. Children A on 1-2 (holding A1), B on 1-4, C on 3.
    static constexpr const char* kLibrary = R"({"symbols": {
        "Root": {"size": [800, 480], "frames": 4, "labels": {"start": 1, "third": 3},
                 "children": [
                   {"name": "a", "symbol": "A", "frames": [1, 2], "at": [10, 10]},
                   {"name": "b", "symbol": "B", "frames": [1, 4]},
                   {"name": "c", "symbol": "C", "frames": 3}]},
        "A": {"size": [10, 10], "frames": 2, "children": [{"name": "a1", "symbol": "A1"}]},
        "A1": {"size": [5, 5]},
        "B": {"size": [10, 10], "frames": 3, "stop": [3]},
        "C": {"size": [10, 10]}
    }})";

    Timeline() : game(kLibrary) {
        // Bound before anything is shown, so that the whole tree is made of logging clips. A
        // symbol missing from this list would leave no trace in the log.
        for (const char* name : {"Root", "A", "A1", "B", "C"}) {
            game.registry.bind(
                name, [this](const ClipInit& init) { return std::make_shared<LoggingClip>(init, log, hooks); });
        }
    }

    // The frame 1 scripts have already run when show returns. Stopping Root afterwards keeps it in
    // place while A and B go on playing, so ticks in most tests move only those two.
    Clip& start() {
        Clip& root = game.show("Root");
        root.stop();
        return root;
    }

    // Root, A and B stopped long enough for the ticks to pass them by.
    Clip& startAtRest() {
        // A and B are stopped before the first tick, so both rest on frame 1. The 200 ms cover six
        // ticks, and clearing the log leaves only what the test itself causes.
        Clip& root = start();
        root.child("a")->stop();
        root.child("b")->stop();
        game.runtime().advanceBy(200);
        log.clear();
        return root;
    }

    TestRuntime game;
    std::vector<std::string> log;
    LoggingClip::Hooks hooks;
};

// No tick has passed here. A1 comes before B because A's whole subtree is finished before its next
// sibling.
TEST_F(Timeline, EnteringAFrameRunsTheParentFirstThenNewChildrenInStackingOrderDepthFirst) {
    start();
    EXPECT_EQ(log, (std::vector<std::string>{"Root@1", "A@1", "A1@1", "B@1"}));
}

TEST_F(Timeline, EveryNewChildIsBuiltBeforeAnyScriptRuns) {
    bool sawSibling = false;
    // Root's script is the first to run, so finding a, b and the nested a1 from it shows that the
    // tree was complete by then.
    hooks[{"Root", 1}] = [&](Clip& root) { sawSibling = root.child("a") && root.child("b") && root.find("a.a1"); };
    start();
    EXPECT_TRUE(sawSibling);
}

TEST_F(Timeline, ChildOnASpanIsKeptWhileTheSpanLastsAndDisposedAfter) {
    Clip& root = start();
    Clip* a = root.child("a");
    // A position that differs from the authored 10 tells a kept instance from a rebuilt one.
    a->setX(123);
    // A weak reference watches the clip's lifetime without prolonging it.
    const ClipRef aRef = a->weak_from_this();
    root.gotoAndStop(2);
    ASSERT_EQ(root.child("a"), a);
    EXPECT_EQ(a->x(), 123);
    root.gotoAndStop("third");
    EXPECT_EQ(root.child("a"), nullptr);
    game.runtime().advanceBy(100);  // a safe point lets go of removed clips
    EXPECT_TRUE(aRef.expired());
    root.gotoAndStop(1);
    ASSERT_NE(root.child("a"), nullptr);
    EXPECT_EQ(root.child("a")->x(), 10) << "a new instance, placed as authored";
}

// Going back to frame 1 creates a after b already exists, yet a must land below it: depth follows
// the library's order, not the order of creation.
TEST_F(Timeline, ChildEnteringMidTimelineTakesItsAuthoredDepth) {
    Clip& root = start();
    root.gotoAndStop(3);
    std::vector<std::string> names;
    for (const auto& c : root.children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c"}));
    root.gotoAndStop(1);
    names.clear();
    for (const auto& c : root.children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Timeline, GotoInsideAScriptEntersTheTargetAtOnceAndStaleScriptsDoNotRun) {
    std::vector<std::string> seenWhenGotoReturned;
    hooks[{"Root", 1}] = [&](Clip& root) {
        root.gotoAndStop(3);
        // Copied inside the hook, right after the jump returns, to separate what the jump ran
        // itself from what ran later.
        seenWhenGotoReturned = log;
    };
    start();
    // A's and A1's frame-1 scripts were pending when Root left frame 1; A is gone.
    EXPECT_EQ(seenWhenGotoReturned, (std::vector<std::string>{"Root@1", "Root@3", "C@1"}));
    // B spans frames 1 to 4, so it survives the jump and its pending script still runs, after
    // Root's first script has ended.
    EXPECT_EQ(log, (std::vector<std::string>{"Root@1", "Root@3", "C@1", "B@1"}));
}

// The jump runs B's frame 2 script at once, ahead of A, and the pending script for B's frame 1 is
// dropped, so "B@1" never shows up.
TEST_F(Timeline, ChildSentToAnotherFrameBeforeItsScriptRanSkipsTheStaleOne) {
    hooks[{"Root", 1}] = [](Clip& root) { root.child("b")->gotoAndStop(2); };
    start();
    EXPECT_EQ(log, (std::vector<std::string>{"Root@1", "B@2", "A@1", "A1@1"}));
}

TEST_F(Timeline, GotoTheCurrentFrameDoesNotRunItsScriptAgain) {
    Clip& root = start();
    log.clear();
    root.gotoAndStop(1);
    // The label "start" is frame 1, where Root already stands: no script runs, but the clip is set
    // playing.
    root.gotoAndPlay("start");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(root.isPlaying());
}

TEST_F(Timeline, ScriptThatDisposesItsOwnClipWhileRunningIsSafe) {
    hooks[{"A", 1}] = [&](Clip& a) {
        // The clip must stay usable until its script returns, since the next line still reads it.
        // A1 goes with A, so its pending script is dropped.
        a.dispose();
        log.push_back(a.disposed() ? "A gone" : "A alive");
    };
    Clip& root = start();
    EXPECT_EQ(root.child("a"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Root@1", "A@1", "A gone", "B@1"}));
}

TEST_F(Timeline, ScriptThatSendsAnAncestorAwayEndsItsOwnSubtreeSafely) {
    // A1's script takes Root to frame 3, which disposes A and so A1 itself.
    hooks[{"A1", 1}] = [](Clip& a1) { a1.root().gotoAndStop(3); };
    Clip& root = start();
    EXPECT_EQ(root.currentFrame(), 3);
    // Root's jump runs nested inside A1's script, so "Root@3" and "C@1" come before "B@1", which
    // was still pending for the surviving B.
    EXPECT_EQ(log, (std::vector<std::string>{"Root@1", "A@1", "A1@1", "Root@3", "C@1", "B@1"}));
}

TEST_F(Timeline, AScriptThatEndsTheWholeTreeDuringATickEndsTheTickSafely) {
    start();
    // Set after start, as A first reaches frame 2 on the tick at 34 ms.
    hooks[{"A", 2}] = [&](Clip&) { game.runtime().endRoot(); };
    log.clear();
    game.runtime().advanceTo(34);
    EXPECT_EQ(game.runtime().stage().root(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A@2"})) << "B, later in the same tick, went with the tree";
    // Another tick with no root must run without adding to the log.
    game.runtime().advanceTo(67);
    EXPECT_EQ(log.size(), 1u);
}

// Two ticks take the two-frame A from 1 to 2 and back to 1, while the three-frame B goes from 1 to
// 2 to 3. Within each tick A is logged before B.
TEST_F(Timeline, PlayingClipsAdvanceOnEveryFrameAndWrapToFrameOne) {
    Clip& root = start();
    Clip& a = *root.child("a");
    log.clear();
    game.runtime().advanceTo(34);  // one frame (due at 33 ms)
    EXPECT_EQ(a.currentFrame(), 2);
    game.runtime().advanceTo(67);
    EXPECT_EQ(a.currentFrame(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A@2", "B@2", "A@1", "B@3"}));
}

// Ticks pass by a subtree where nothing plays; each way of starting something
// in it again must reach the next tick.
TEST_F(Timeline, AStoppedSubtreeAdvancesAgainOnceAClipInItPlaysOrArrives) {
    Clip& a = *startAtRest().child("a");
    a.play();
    game.runtime().advanceBy(34);
    EXPECT_EQ(log, (std::vector<std::string>{"A@2"})) << "played between ticks";
    a.stop();
    game.runtime().advanceBy(100);

    // A new clip plays without being told to. Its parent a1 and grandparent a stay at rest, so the
    // tick has to reach it through clips that don't move.
    ClipPtr arrived = game.runtime().create("B");
    a.child("a1")->addChild(arrived);
    // Drops whatever creating and adding the clip logged, leaving only the tick's entry.
    log.clear();
    game.runtime().advanceBy(34);
    EXPECT_EQ(arrived->currentFrame(), 2) << "added deep inside the stopped subtree";
    EXPECT_EQ(log, (std::vector<std::string>{"B@2"}));

    // Rests the subtree again for three ticks. The jump to 2 then happens at once, and the
    // following tick makes it 3.
    arrived->gotoAndStop(1);
    game.runtime().advanceBy(100);
    arrived->gotoAndPlay(2);
    game.runtime().advanceBy(34);
    EXPECT_EQ(arrived->currentFrame(), 3) << "sent playing from another frame";
}

// A tick visits A before B. On the first, B's script starts A too late to be moved; on the second,
// A goes to 2 before B goes to 3.
TEST_F(Timeline, AClipPlayedByALaterSiblingsScriptAdvancesFromTheNextTick) {
    Clip& root = startAtRest();
    Clip& a = *root.child("a");
    hooks[{"B", 2}] = [&](Clip&) { a.play(); };
    root.child("b")->play();
    game.runtime().advanceBy(34);
    EXPECT_EQ(log, (std::vector<std::string>{"B@2"})) << "A was passed before B's script played it";
    game.runtime().advanceBy(33);
    EXPECT_EQ(log, (std::vector<std::string>{"B@2", "A@2", "B@3"}));
}

TEST_F(Timeline, AFrameMarkedStopInTheLibraryStopsThePlayhead) {
    Clip& root = start();
    Clip& b = *root.child("b");
    // Thirty ticks would bring a looping three-frame clip back to frame 1, so standing on 3 shows
    // that the stop took effect.
    game.runtime().advanceBy(1000);
    EXPECT_EQ(b.currentFrame(), 3);
    EXPECT_FALSE(b.isPlaying());
}

TEST_F(Timeline, ClipCreatedDuringATickFirstAdvancesOnTheNextTick) {
    Clip& root = start();
    root.gotoAndStop(2);
    root.play();
    game.runtime().advanceTo(34);  // Root to 3, which creates C; Root loops to 4, 1...
    ASSERT_EQ(root.currentFrame(), 3);
    Clip* c = root.child("c");
    ASSERT_NE(c, nullptr);
    // Made after the tick at 34 ms, so it stays on frame 1 until the one at 67 ms.
    ClipPtr made = game.runtime().create("A");
    root.addChild(made);
    EXPECT_EQ(made->currentFrame(), 1);
    root.stop();
    game.runtime().advanceTo(67);
    EXPECT_EQ(made->currentFrame(), 2) << "created between ticks: advances on the next one";
}

TEST_F(Timeline, ChildrenCreatedByTheTickItselfWaitForTheNextTick) {
    Clip& root = start();
    // Frame 3 lies outside A's span and disposes it, so the wrap from 4 to 1 has to build a new A.
    // Had the same tick also advanced it, A would be on frame 2.
    root.gotoAndStop(3);
    root.gotoAndPlay(4);
    game.runtime().advanceTo(34);  // Root wraps to 1: A is new this tick and stays on its frame 1
    ASSERT_EQ(root.currentFrame(), 1);
    EXPECT_EQ(root.child("a")->currentFrame(), 1);
    root.stop();
    game.runtime().advanceTo(67);
    EXPECT_EQ(root.child("a")->currentFrame(), 2);
}

TEST_F(Timeline, LabelsAndFrameNumbers) {
    Clip& root = start();
    EXPECT_EQ(root.currentLabel(), "start");
    root.gotoAndStop(2);
    EXPECT_EQ(root.currentLabel(), "start") << "the nearest label before the frame";
    root.gotoAndStop("third");
    EXPECT_EQ(root.currentFrame(), 3);
    EXPECT_EQ(root.currentLabel(), "third");
    ::testing::internal::CaptureStderr();
    // Root has neither this label nor a ninth frame. Both calls report on stderr and change
    // nothing, so the playhead stays on 3.
    root.gotoAndStop("nowhere");
    root.gotoAndStop(9);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(root.currentFrame(), 3) << "an unknown frame leaves the playhead where it is";
    EXPECT_NE(err.find("no frame \"nowhere\""), std::string::npos);
    EXPECT_NE(err.find("no frame 9"), std::string::npos);
}

TEST_F(Timeline, ChildLookupByInstanceNameParentAndRoot) {
    Clip& root = start();
    Clip* a1 = root.find("a.a1");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->parent(), root.child("a"));
    EXPECT_EQ(&a1->root(), &root);
    EXPECT_EQ(root.find("a.nothing"), nullptr);
    // An empty step in a path is not skipped: this does not resolve to "a.a1".
    EXPECT_EQ(root.find("a..a1"), nullptr);
}

// Index 0 is the bottom. With two children on frame 1, a goes from 0 to 1, back to 0, and then to
// 1 again, as 99 is cut down to the last index.
TEST_F(Timeline, StackingOrderCanBeChanged) {
    Clip& root = start();
    Clip& a = *root.child("a");
    root.raiseToTop(a);
    EXPECT_EQ(root.childIndex(a), root.numChildren() - 1);
    root.setChildIndex(a, 0);
    EXPECT_EQ(root.childIndex(a), 0);
    root.setChildIndex(a, 99);
    EXPECT_EQ(root.childIndex(a), root.numChildren() - 1) << "an index past the end means the top";
}

TEST_F(Timeline, AClipCannotBeAddedIntoItsOwnSubtree) {
    Clip& root = start();
    Clip& a = *root.child("a");
    ::testing::internal::CaptureStderr();
    // Would make a its own ancestor. The call is refused and a keeps its old parent; what it
    // prints is captured to keep the test output quiet.
    a.child("a1")->addChild(a.shared_from_this());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.parent(), &root);
}

TEST(TimelineText, TextFieldsStartWithTheirAuthoredCaption) {
    TestRuntime game(R"({"symbols": {"T": {"size": [50, 20],
        "looks": [{"shape": "text", "box": [0, 0, 50, 20], "text": "12"}]}}})");
    Clip& t = game.show("T");
    EXPECT_EQ(t.text(), "12");
    t.setText("13");
    EXPECT_EQ(t.text(), "13");
}

// The scale is the placement's size over the symbol's own: 50 / 100 = 0.5 across and 10 / 40 =
// 0.25 down.
TEST(TimelinePlacement, SizeOnAPlacementScalesTheChild) {
    TestRuntime game(R"({"symbols": {
        "R": {"size": [800, 480], "children": [{"name": "k", "symbol": "K", "at": [5, 6], "size": [50, 10]}]},
        "K": {"size": [100, 40]}}})");
    Clip& k = *game.show("R").child("k");
    EXPECT_DOUBLE_EQ(k.scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(k.scaleY(), 0.25);
    EXPECT_DOUBLE_EQ(k.x(), 5);
}

}  // namespace
}  // namespace tessera
