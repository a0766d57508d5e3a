/*
 * Plays a game at random from a seed until an action shows a fault or the count is reached.
 * Chooser turns random numbers into play-script lines; MonkeyRun runs each through the
 * ScriptRunner, waits for locked input and asks GameWatch to check the state. The chooser and the
 * runner share one HeadlessDriver, so choices depend on what is on the stage. Each line run is
 * recorded, and after a fault the record is saved as a script that can be replayed.
 */
#include "app/monkey/monkey.h"

#include "app/headless_session.h"
#include "app/monkey/controls.h"
#include "app/monkey/game_watch.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/script/headless_driver.h"
#include "platform/script/script_runner.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "shell/game.h"
#include "shell/main_timeline.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

namespace tessera {
namespace {

constexpr std::int64_t kSplashMs = 13000;
constexpr std::int64_t kInputBackWithinMs = 5000;
constexpr std::int64_t kInputPollMs = 100;
constexpr std::size_t kLinesShown = 25;

// Chooses the next action as a play-script line.
class Chooser {
public:
    explicit Chooser(std::uint64_t seed) : random_(seed) {}

    // One roll from 0 to 99 falls through the limits in order, so each kind's chance is the gap
    // between its limit and the one before: a roll of 53 passes 45 and 52 and gives a press, 4 in
    // 100. The 18 rolls from 82 up answer ads.
    std::string next(ScriptRunner& runner, const HeadlessDriver& driver) {
        // A held control is released by the very next action, so no second press or restart comes
        // while the finger is down.
        if (held_) return release(driver);
        const int roll = below(100);
        if (roll < 45) return tapControl(driver);
        if (roll < 52) return "tapat " + std::to_string(below(800)) + " " + std::to_string(below(530));
        if (roll < 56) return pressControl(driver);
        if (roll < 70) return "wait " + std::to_string(10 + below(2000)) + "ms";
        if (roll < 72) return "wait " + std::to_string(5 + below(60)) + "s";
        if (roll < 75) return pick({"network on", "network off", "network none"});
        // A repeated entry raises its chance: activate is drawn 2 times in 4.
        if (roll < 78) return pick({"deactivate", "activate", "activate", "launch"});
        if (roll < 81) return pick({"key back", "key back", "key menu", "key space", "key 7"});
        if (roll < 82) return "restart";
        return answerAd(runner);
    }

    // Gives 0 to bound - 1, so bound must be at least 1; callers deal with empty lists first.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

private:
    std::string pick(std::initializer_list<const char*> lines) {
        return *(lines.begin() + below(static_cast<int>(lines.size())));
    }

    std::string tapControl(const HeadlessDriver& driver) {
        const std::vector<Control> controls = shownControls(driver);
        if (controls.empty()) return "wait 100ms";
        const Control& control = controls[static_cast<std::size_t>(below(static_cast<int>(controls.size())))];
        if (!control.path.empty()) return "tap " + control.path;
        return "tapat " + std::to_string(control.at.x) + " " + std::to_string(control.at.y);
    }

    std::string pressControl(const HeadlessDriver& driver) {
        const std::vector<Control> controls = shownControls(driver);
        std::vector<const Control*> named;
        for (const Control& control : controls) {
            // A press line needs a path, so controls known by a point alone are left out.
            if (!control.path.empty()) named.push_back(&control);
        }
        if (named.empty()) return "wait 100ms";
        held_ = *named[static_cast<std::size_t>(below(static_cast<int>(named.size())))];
        return "press " + held_->path;
    }

    // The finger comes up on the control if it is still there, else where it went down.
    std::string release(const HeadlessDriver& driver) {
        const Control held = *std::exchange(held_, std::nullopt);
        const Clip* clip = driver.find(held.path);
        Point at;
        std::string whyNot;
        if (clip && driver.touchPointOf(*clip, at, whyNot)) return "release " + held.path;
        return "releaseat " + std::to_string(held.at.x) + " " + std::to_string(held.at.y);
    }

    // The ad service answers only what was asked: a load in progress, an ad
    // that shows, a banner that was requested.
    std::string answerAd(ScriptRunner& runner) {
        // With the interstitial loading, the rewarded ad showing and no banner, the list holds
        // received, failed, closed and closed early, each drawn 1 time in 4.
        std::vector<std::string> answers;
        std::string error;
        for (const char* kind : {"interstitial", "rewarded"}) {
            const auto state = runner.read(kind, error);
            const std::string now = state ? formatValue(*state) : "";
            if (now == "loading") {
                answers.push_back(std::string("ad received ") + kind);
                answers.push_back(std::string("ad failed ") + kind);
            } else if (now == "showing") {
                answers.push_back(std::string("ad closed ") + kind);
                if (std::string(kind) == "rewarded") answers.push_back("ad closed rewarded early");
            }
        }
        const auto banner = runner.read("banner", error);
        if (banner && formatValue(*banner) != "none") {
            answers.push_back("ad received banner");
            answers.push_back("ad failed banner");
        }
        if (answers.empty()) return "wait 50ms";
        return answers[static_cast<std::size_t>(below(static_cast<int>(answers.size())))];
    }

    std::mt19937_64 random_;
    std::optional<Control> held_;
};

std::filesystem::path writeScript(const std::vector<std::string>& lines, std::uint64_t seed) {
    std::error_code ignored;
    // Named by the seed, so a second failing run with the same seed overwrites the first file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path(ignored) / ("tessera-monkey-" + std::to_string(seed) + ".play");
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << "\n";
    return file;
}

class MonkeyRun {
public:
    MonkeyRun(const Library& library, const MonkeyOptions& options)
        : options_(options),
          session_(library, options.rootSymbol, options.dataDir),
          driver_([this]() -> Runtime& { return session_.game().runtime(); }),
          runner_(driver_, quiet_, said_),
          chooser_(options.seed) {
        session_.addScripting(runner_);
    }

    MonkeyResult run() {
        MonkeyResult result;
        // These lines come before the first wait so that they apply to the first start of the
        // game.
        if (chooser_.below(5) == 0) perform("arch x86_64");
        if (chooser_.below(4) == 0) perform(chooser_.below(2) ? "ads fill" : "ads nofill");
        if (chooser_.below(4) == 0) perform("ads dismiss");
        perform("wait " + std::to_string(kSplashMs) + "ms");
        // The count goes up after a faulty action too: a fault in action number 4, counted from 0,
        // ends with actionsDone at 5, and a replay of 5 actions includes it.
        for (; result.actionsDone < options_.actions && result.fault.empty(); ++result.actionsDone) {
            result.fault = act(result.actionsDone);
        }
        result.passed = result.fault.empty();
        result.flagsEverSet = watch_.flagsEverSet();
        result.labelsSeen = watch_.labelsSeen();
        if (!result.passed) result.script = writeScript(lines_, options_.seed);
        return result;
    }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    // Runs one line; what went wrong, if it did not run.
    std::string perform(const std::string& line) {
        // Recorded before it runs, so a line that fails is in the saved script as well.
        lines_.push_back(line);
        said_.str({});
        if (runner_.run(line, "monkey") == ScriptOutcome::passed) return {};
        return "the action did not run: " + said_.str();
    }

    std::string act(std::int64_t number) {
        const std::string line = chooser_.next(runner_, driver_);
        if (line == "restart") return relaunch();
        if (auto failed = perform(line); !failed.empty()) return failed;
        if (auto locked = waitForInput(); !locked.empty()) return locked;
        MainTimeline& main = mainTimeline(*driver_.root());
        // Runs between the action and the check, so a change made by plant is seen by this very
        // check.
        if (options_.plant) options_.plant(main, number);
        return watch_.check(main).value_or("");
    }

    std::string relaunch() {
        const FakeServiceHandles& fakes = session_.fakes();
        // Copied before the restart, as the new game may write to its store. An unreadable file
        // store leaves the copy empty, and the watch then starts with no flags and clock 0.
        StoreEntries disk;
        if (fakes.store) disk = fakes.store->onDisk();
        else if (auto onFile = fakes.fileStore->readDisk()) disk = *onFile;
        if (auto failed = perform("restart"); !failed.empty()) return failed;
        watch_.relaunched(disk);
        return perform("wait " + std::to_string(kSplashMs) + "ms");
    }

    // Input locked by an action must come back within 5 s of virtual time.
    std::string waitForInput() {
        std::int64_t waited = 0;
        while (!driver_.root()->mouseChildren() && waited < kInputBackWithinMs) {
            driver_.wait(kInputPollMs);
            waited += kInputPollMs;
        }
        // These waits bypassed perform(), so their sum is recorded for the script to spend the
        // same time: three polls become wait 300ms.
        if (waited > 0) lines_.push_back("wait " + std::to_string(waited) + "ms");
        // Asked again because the loop can also end with input back on the last poll.
        if (!driver_.root()->mouseChildren()) return "input still locked 5 s after the last action";
        return {};
    }

    // Declaration order is construction order: the runner is given the driver and both streams, so
    // they stand before it. options_ is a reference, and what it refers to must outlive the run.
    const MonkeyOptions& options_;
    HeadlessSession session_;
    HeadlessDriver driver_;
    std::ostringstream quiet_;
    std::ostringstream said_;
    ScriptRunner runner_;
    Chooser chooser_;
    GameWatch watch_;
    std::vector<std::string> lines_;
};

void reportFault(const MonkeyOptions& options, const MonkeyResult& result, const std::vector<std::string>& lines,
                 std::ostream& report) {
    report << "monkey: seed " << options.seed << ", action " << result.actionsDone << ": " << result.fault << "\n";
    report << "last actions:\n";
    // The size test keeps the unsigned subtraction from wrapping: 30 lines start at 5, 10 lines at
    // 0.
    const std::size_t from = lines.size() > kLinesShown ? lines.size() - kLinesShown : 0;
    for (std::size_t i = from; i < lines.size(); ++i) report << "  " << lines[i] << "\n";
    report << "replay: tessera --monkey " << options.seed << " --actions " << result.actionsDone;
    // An empty folder is asked for because the one used now may hold this run's saves, which would
    // change the replay.
    if (!options.dataDir.empty()) report << " --data-dir EMPTY_DIR";
    report << "\n    or: tessera --headless --script " << result.script.string() << "\n";
}

}  // namespace

MonkeyResult runMonkey(const Library& library, const MonkeyOptions& options, std::ostream& report) {
    MonkeyRun run(library, options);
    const MonkeyResult result = run.run();
    if (result.passed) {
        report << "monkey: seed " << options.seed << ": " << result.actionsDone << " actions, no fault; "
               << result.labelsSeen << " screens and rooms seen, " << result.flagsEverSet << " progress flags set\n";
    } else {
        reportFault(options, result, run.lines(), report);
    }
    return result;
}

}  // namespace tessera
