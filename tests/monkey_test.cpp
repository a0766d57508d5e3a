// The monkey finds faults planted in the game while it plays, and reports each
// with its seed, its last actions and a way to replay them.

#include "app/monkey/monkey.h"
#include "platform/library.h"
#include "shell/main_timeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace tessera {
namespace {

// The static local loads the assets on the first call only. The returned reference stays valid
// until the program ends, so the runs can share one library.
const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

// Plants that need a room use this and return false until it holds, which makes once() try them
// again later.
bool inARoom(const MainTimeline& main) { return main.currentLabel() == "main" || main.currentLabel().starts_with("f"); }

// The found text is searched for inside the reported fault, so it may be just a part of the
// message. It has to be specific enough that another fault would not match it.
struct PlantedFault {
    const char* name;
    std::function<void(MainTimeline&, std::int64_t)> plant;
    const char* found;
};

// Each plant acts once, the first time its moment comes.
std::function<void(MainTimeline&, std::int64_t)> once(std::function<bool(MainTimeline&)> plant) {
    // The flag is shared because std::function copies its target: every copy of a plant sees the
    // same flag and cannot act a second time. It also outlives a run, so a plant that has acted
    // does nothing if the same entry is run again.
    auto done = std::make_shared<bool>(false);
    return [plant, done](MainTimeline& main, std::int64_t) {
        // A plant that returns false has not found its moment yet and is asked again on the next
        // call.
        if (!*done) *done = plant(main);
    };
}

const PlantedFault plantedFaults[] = {
    {"AnItemThatDoesNotExist", once([](MainTimeline& main) {
         main.play.array.push_back(35);
         return true;
     }),
     "the bar holds item 35"},
    {"AnItemTwice", once([](MainTimeline& main) {
         if (!inARoom(main)) return false;
         main.play.array = {3, 3};
         return true;
     }),
     "the bar holds item 3 twice"},
    {"ACountedItemWithoutItsCounter", once([](MainTimeline& main) {
         // The item and its counter are set in the same call, so list and counter disagree
         // whatever the game held before.
         main.play.array.insert(main.play.array.begin(), 19);
         main.myVar.IconCount3 = 0;
         return true;
     }),
     "counted item 19 is listed with its counter at 0"},
    {"AProgressFlagGoingBack",
     [step = std::make_shared<int>(0)](MainTimeline& main, std::int64_t) {
         // The flag rises in one call and falls in the next. Doing both at once would leave no
         // moment at which it could be seen as true, and so nothing to go back from. Step 2
         // matches neither branch, which ends the plant.
         if (*step == 0 && inARoom(main)) {
             main.myVar.stick_taken = true;
             *step = 1;
         } else if (*step == 1) {
             main.myVar.stick_taken = false;
             *step = 2;
         }
     },
     "progress flag stick_taken went back to false"},
    {"TheClockGoingBack", once([](MainTimeline& main) {
         // Waiting until the clock reaches 3 keeps it positive after the change: 3 becomes 1.
         if (!inARoom(main) || main.play.timerunss < 3) return false;
         main.play.timerunss -= 2;
         return true;
     }),
     "the play clock went back"},
    {"TwoIconsShownSelected", once([](MainTimeline& main) {
         Clip* first = main.inventory.icon(3);
         Clip* second = main.inventory.icon(5);
         // Both icons have to exist before either is touched; otherwise the plant waits and
         // changes nothing.
         if (!inARoom(main) || !first || !second) return false;
         main.play.array = {5, 3};
         first->gotoAndStop(2);
         second->gotoAndStop(2);
         return true;
     }),
     "items 3 and 5 both show as selected"},
    {"InputLeftLocked", once([](MainTimeline& main) {
         if (!inARoom(main)) return false;
         // The plant never unlocks the input again, so the lock can outlast the time the monkey
         // allows.
         main.setMouseChildren(false);
         return true;
     }),
     "input still locked 5 s after the last action"},
};

class MonkeyFinds : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(MonkeyFinds, APlantedFaultWithItsSeedLastActionsAndReplay) {
    MonkeyOptions options;
    options.seed = 3;
    options.actions = 3000;
    options.plant = GetParam().plant;
    std::ostringstream report;
    const MonkeyResult result = runMonkey(gameLibrary(), options, report);
    // The run must fail: 3000 actions is the limit within which the planted fault has to turn up.
    ASSERT_FALSE(result.passed) << report.str();
    EXPECT_NE(result.fault.find(GetParam().found), std::string::npos) << result.fault;
    const std::string said = report.str();
    // The report and the replay command both use the number of actions really done, not the limit.
    // A fault at action 120 has to give "--actions 120", so that a replay stops where the fault
    // appeared.
    EXPECT_NE(said.find("monkey: seed 3, action " + std::to_string(result.actionsDone) + ": "), std::string::npos)
        << said;
    EXPECT_NE(said.find("last actions:\n  "), std::string::npos) << said;
    EXPECT_NE(said.find("replay: tessera --monkey 3 --actions " + std::to_string(result.actionsDone)),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("--headless --script " + result.script.string()), std::string::npos) << said;
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Game, MonkeyFinds, ::testing::ValuesIn(plantedFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    MonkeyOptions options;
    options.seed = 11;
    options.actions = 400;
    std::ostringstream first;
    std::ostringstream second;
    const MonkeyResult a = runMonkey(gameLibrary(), options, first);
    const MonkeyResult b = runMonkey(gameLibrary(), options, second);
    EXPECT_TRUE(a.passed) << first.str();
    // Compares the whole report text, so a difference in anything it prints breaks the test, not
    // just a different outcome.
    EXPECT_EQ(first.str(), second.str());
}

}  // namespace
}  // namespace tessera
