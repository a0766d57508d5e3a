/*
 * Sends touches to a small scene and checks which clip becomes the target, in what order listeners
 * run on it and its ancestors, and how visibility, transforms, input switches and disposal change
 * that. The fixture builds the scene and turns the overlay's input off. Tests then attach
 * listeners, feed presses and releases through the runtime and compare the log in heard with the
 * expected sequence. Some ask the stage directly for a target or a cursor, with no touch at all.
 */
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

using testing::TestRuntime;

// Root 800x480 with a backdrop; a hotspot (100,100 100x100) holding a pickup
// (its top-left quarter); an overlay covering everything above them.
constexpr const char* kScene = R"({"symbols": {
    "Root": {"size": [800, 480],
             "looks": [{"shape": "rect", "box": [0, 0, 800, 480], "fill": "#202020"}],
             "children": [
               {"name": "spot", "symbol": "Spot", "at": [100, 100]},
               {"name": "veil", "symbol": "Veil"}]},
    "Spot": {"size": [100, 100],
             "looks": [{"shape": "rect", "box": [0, 0, 100, 100], "fill": "#ff0000"}],
             "children": [{"name": "sk", "symbol": "Pickup"}]},
    "Pickup": {"size": [50, 50], "looks": [{"shape": "ellipse", "box": [0, 0, 50, 50], "fill": "#00ff00"}]},
    "Veil": {"size": [800, 480], "looks": [{"shape": "rect", "box": [0, 0, 800, 480], "fill": "#00000080"}]},
    "Hidden": {"size": [10, 10], "looks": [{"shape": "rect", "box": [0, 0, 10, 10], "tapArea": true}]},
    "Group": {"size": [110, 40],
              "children": [{"name": "deco", "symbol": "Square"}, {"name": "inner", "symbol": "Inner", "at": [50, 0]}]},
    "Inner": {"size": [60, 40],
              "children": [{"name": "art", "symbol": "Square"}, {"name": "knob", "symbol": "Knob", "at": [50, 0]}]},
    "Square": {"size": [40, 40], "looks": [{"shape": "rect", "box": [0, 0, 40, 40], "fill": "#0000ff"}]},
    "Knob": {"size": [10, 10], "looks": [{"shape": "rect", "box": [0, 0, 10, 10], "fill": "#ffffff"}]}
}})";

// The test framework builds a new fixture for each test, so listeners and switches set in one test
// cannot reach the next.
class StageInput : public ::testing::Test {
protected:
    StageInput() : game(kScene) {
        root = &game.show("Root");
        spot = root->child("spot");
        pickup = spot->child("sk");
        veil = root->child("veil");
        // The veil covers the whole stage above the spot, so with its input on it would take the
        // taps meant for the clips below.
        veil->setMouseEnabled(false);
        veil->setMouseChildren(false);
    }

    // Records "who:currentTarget" for every event of the type on the clip.
    void listen(Clip& clip, TouchType type, const std::string& who) {
        // The key joins the clip with a name, so one clip can carry several of these listeners
        // side by side. The text after the colon tells the target: a tap on the pickup logs
        // "pickup:self" there and "spot:sk" one level up.
        clip.addListener(type, ListenerKey::named(&clip, who), [this, who](const TouchEvent& e) {
            heard.push_back(who + ":" + (e.target == e.currentTarget ? "self" : e.target->name()));
        });
    }

    // A tap needs both halves; using one point for both keeps the target the same from press to
    // release.
    void tapAt(Point p) {
        game.runtime().press(p);
        game.runtime().release(p);
    }

    TestRuntime game;
    Clip* root = nullptr;
    Clip* spot = nullptr;
    Clip* pickup = nullptr;
    Clip* veil = nullptr;
    // Entries stand in the order the listeners ran, so comparing the whole vector catches missing,
    // extra and swapped events.
    std::vector<std::string> heard;
};

TEST_F(StageInput, TapReachesTheTopmostClipAndBubblesToItsAncestors) {
    listen(*pickup, TouchType::tap, "pickup");
    listen(*spot, TouchType::tap, "spot");
    listen(*root, TouchType::tap, "root");
    // This is (10,10) inside the pickup, about 21 from the circle's centre at (25,25) and so
    // within its radius of 25.
    tapAt({110, 110});
    EXPECT_EQ(heard, (std::vector<std::string>{"pickup:self", "spot:sk", "root:sk"}));
}

// The point is (1,1) inside the pickup, about 34 from the circle's centre and beyond its radius of
// 25. The touch falls to the spot's own square, which makes the spot the target and not just an
// ancestor.
TEST_F(StageInput, HitTestingFollowsTheShapeNotItsBox) {
    listen(*pickup, TouchType::tap, "pickup");
    listen(*spot, TouchType::tap, "spot");
    tapAt({101, 101});  // inside the pickup's box, outside its circle
    EXPECT_EQ(heard, (std::vector<std::string>{"spot:self"}));
}

TEST_F(StageInput, PressFiresOnFingerDownAndTapOnlyWhenLiftedOverTheSameTarget) {
    listen(*spot, TouchType::press, "press");
    listen(*spot, TouchType::tap, "tap");
    game.runtime().press({180, 180});
    EXPECT_EQ(heard, (std::vector<std::string>{"press:self"}));
    game.runtime().release({500, 400});  // slid off the hotspot
    EXPECT_EQ(heard, (std::vector<std::string>{"press:self"}));
    // A full tap adds one press and one tap. The earlier press that slid away must leave nothing
    // behind that would add a second tap here.
    tapAt({180, 180});
    EXPECT_EQ(heard, (std::vector<std::string>{"press:self", "press:self", "tap:self"}));
}

TEST_F(StageInput, ASecondFingerIsIgnored) {
    listen(*spot, TouchType::press, "press");
    game.runtime().press({180, 180});
    // This point is on the spot too, so a second "press" entry would appear if the touch were
    // accepted. The stage also keeps the first finger's position, x 180 and not 150.
    game.runtime().press({150, 150});
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(game.runtime().stage().touchPoint().x, 180);
}

TEST_F(StageInput, ClipWithItsOwnInputOffStillLetsItsChildrenTakeTouches) {
    // Switching a clip off bars it only from being the target. It still hears events that bubble
    // up from its children, hence "spot:sk" below.
    spot->setMouseEnabled(false);
    listen(*pickup, TouchType::tap, "pickup");
    listen(*spot, TouchType::tap, "spot");
    tapAt({125, 125});
    tapAt({180, 180});  // the hotspot's own art: it no longer takes the touch
    EXPECT_EQ(heard, (std::vector<std::string>{"pickup:self", "spot:sk"}));
}

TEST_F(StageInput, ChildrenSwitchedOffMakeTheParentTheTarget) {
    // The point is still over the pickup, but the spot becomes the target. Events travel upward
    // from the target, so the pickup's listener is not reached.
    spot->setMouseChildren(false);
    listen(*pickup, TouchType::tap, "pickup");
    listen(*spot, TouchType::tap, "spot");
    tapAt({125, 125});
    EXPECT_EQ(heard, (std::vector<std::string>{"spot:self"}));
}

TEST_F(StageInput, InputLockOnTheRootKeepsEveryTapOut) {
    listen(*pickup, TouchType::tap, "pickup");
    listen(*spot, TouchType::tap, "spot");
    // One switch on the root locks the scene below it without touching the children's own
    // switches, so turning it back on restores both listeners.
    root->setMouseChildren(false);
    tapAt({125, 125});
    EXPECT_TRUE(heard.empty());
    root->setMouseChildren(true);
    tapAt({125, 125});
    EXPECT_EQ(heard.size(), 2u);
}

// The veil and the spot are siblings, so a tap taken by the veil does not bubble to the spot. That
// is why each tap leaves a single entry.
TEST_F(StageInput, OverlayWithItsInputOnCatchesTapsAndWithItOffLetsThemThrough) {
    listen(*spot, TouchType::tap, "spot");
    listen(*veil, TouchType::tap, "veil");
    veil->setMouseEnabled(true);
    tapAt({180, 180});
    veil->setMouseEnabled(false);
    tapAt({180, 180});
    EXPECT_EQ(heard, (std::vector<std::string>{"veil:self", "spot:self"}));
}

TEST_F(StageInput, HiddenClipsAndScaledToNothingClipsAreNotHit) {
    listen(*spot, TouchType::tap, "spot");
    listen(*root, TouchType::tap, "root");
    spot->setVisible(false);
    tapAt({180, 180});
    spot->setVisible(true);
    spot->setScale(0);
    // At scale 0 the spot shrinks to the single point (100,100), so the tap goes exactly there.
    // Such a transform has no inverse to map the point back with, and the touch must land on the
    // root's backdrop.
    tapAt({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"root:self", "root:self"}));
}

// A group with no art of its own takes touches on its children's art with their
// input off, however deep, and only a child with its input on takes its own.
TEST_F(StageInput, ArtOfChildrenWithTheirInputOffIsTheirParentsToTouch) {
    ClipPtr group = game.runtime().create("Group");
    group->setPosition(300, 300);
    root->addChild(group);
    Clip* inner = group->child("inner");
    // The knob is left out and keeps its input on, which makes it the one part of the group that
    // is a target in its own right.
    for (Clip* off : {group->child("deco"), inner, inner->child("art")}) off->setMouseEnabled(false);
    // With the group at (300,300), deco spans x 300 to 340, art 350 to 390 and knob 400 to 410,
    // the last only 10 high. The point (395,335) falls in the gap between art and knob.
    const struct {
        Point at;
        const Clip* target;
    } cases[] = {
        {{320, 320}, group.get()},           // the group's own child's art
        {{370, 320}, group.get()},           // a grandchild's art, beside a knob that misses
        {{405, 305}, inner->child("knob")},  // the knob itself
        {{395, 335}, root},                  // inside the group's bounds, on no art
    };
    for (const auto& each : cases) {
        EXPECT_EQ(game.runtime().stage().targetAt(each.at), each.target) << each.at.x << "," << each.at.y;
    }
}

// The symbol's only look is a tap area with no fill, so a shape counts for touches even when it
// paints nothing.
TEST_F(StageInput, InvisibleTapAreaTakesTouches) {
    ClipPtr area = game.runtime().create("Hidden");
    area->setPosition(700, 400);
    root->addChild(area);
    listen(*area, TouchType::tap, "area");
    tapAt({705, 405});
    EXPECT_EQ(heard, (std::vector<std::string>{"area:self"}));
}

TEST_F(StageInput, TransformsAreInvertedForHitTesting) {
    listen(*spot, TouchType::tap, "spot");
    // Local (x,y) now lands at (100-y, 100+x). The tap at (50,150) maps back to (50,50), on the
    // square but outside the pickup's circle. The tap at (150,150) maps to (50,-50), a miss,
    // though it would hit the unrotated square.
    spot->setRotation(90);  // the square now spans x 0..100, y 100..200
    tapAt({50, 150});
    tapAt({150, 150});
    EXPECT_EQ(heard, (std::vector<std::string>{"spot:self"}));
}

// Both handler forms, with and without the event, add to one count, so a test can read how many
// ran in total.
struct Counter {
    int calls = 0;
    void hit() { ++calls; }
    void hitWithEvent(const TouchEvent&) { ++calls; }
};

// A listener is identified by the object together with the method, so hit is refused the second
// time while hitWithEvent is accepted. The first tap makes 2 calls; after hit is removed the
// second adds 1, giving 3.
TEST_F(StageInput, AttachingTheSameHandlerTwiceHasNoFurtherEffectAndItCanBeDetached) {
    Counter counter;
    EXPECT_TRUE(spot->addListener(TouchType::tap, &counter, &Counter::hit));
    EXPECT_FALSE(spot->addListener(TouchType::tap, &counter, &Counter::hit));
    EXPECT_TRUE(spot->addListener(TouchType::tap, &counter, &Counter::hitWithEvent));
    tapAt({180, 180});
    EXPECT_EQ(counter.calls, 2);
    EXPECT_TRUE(spot->removeListener(TouchType::tap, &counter, &Counter::hit));
    EXPECT_FALSE(spot->hasListener(TouchType::tap, &counter, &Counter::hit));
    tapAt({180, 180});
    EXPECT_EQ(counter.calls, 3);
}

// A clip that is also the receiver of a handler, so that disposing it can be seen to silence a
// listener attached to another clip.
class Owner : public Clip {
public:
    using Clip::Clip;
    int calls = 0;
    void onTap() { ++calls; }
};

TEST_F(StageInput, HandlerOfADisposedClipIsNotCalled) {
    // The binding must come before create(), which then builds an Owner for this symbol; the
    // static_cast below depends on it.
    game.registry.bind<Owner>("Pickup");
    ClipPtr owner = game.runtime().create("Pickup");
    root->addChild(owner);
    owner->setPosition(600, 300);
    auto* typed = static_cast<Owner*>(owner.get());
    spot->addListener(TouchType::tap, typed, &Owner::onTap);
    // The local pointer still holds the clip after disposal, so its count can be read at the end.
    owner->dispose();
    tapAt({180, 180});
    EXPECT_EQ(typed->calls, 0);
}

// Listeners on one clip run in the order they were attached, so "first" comes before "spot:sk".
// The pickup is already disposed when the event reaches the spot, yet bubbling goes on and the
// target's name can still be read. The second dispose() must not disturb this either.
TEST_F(StageInput, HandlerThatDisposesTheTargetStopsItsOtherListenersButTheEventStillBubbles) {
    spot->addListener(TouchType::tap, ListenerKey::named(spot, "first"), [this](const TouchEvent&) {
        heard.push_back("first");
        pickup->dispose();
    });
    listen(*pickup, TouchType::tap, "pickup");
    pickup->addListener(TouchType::tap, ListenerKey::named(pickup, "killer"), [this](const TouchEvent&) {
        heard.push_back("killer");
        pickup->dispose();
    });
    listen(*spot, TouchType::tap, "spot");
    tapAt({125, 125});
    EXPECT_EQ(heard, (std::vector<std::string>{"pickup:self", "killer", "first", "spot:sk"}));
}

TEST_F(StageInput, HandCursorShowsOverAClipThatAsksForIt) {
    spot->setHandCursor(true);
    // The point is over the pickup, which did not ask for the hand itself; the request on its
    // parent is enough.
    EXPECT_TRUE(game.runtime().stage().handCursorAt({125, 125}));
    EXPECT_FALSE(game.runtime().stage().handCursorAt({500, 400}));
}

TEST_F(StageInput, TouchesOffTheStageReachNothing) {
    listen(*root, TouchType::press, "root");
    game.runtime().press({-5, 10});
    // The finger is lifted first so that the next press cannot be dropped as a second finger. That
    // press at x 800 is already outside, since the stage runs from 0 up to but not including 800.
    game.runtime().release({-5, 10});
    game.runtime().press({800, 10});
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace tessera
