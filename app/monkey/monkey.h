#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace tessera {

class MainTimeline;
class Library;

struct MonkeyOptions {
    std::uint64_t seed = 1;
    std::int64_t actions = 1000;
    std::string rootSymbol = "Ads";
    std::filesystem::path dataDir;  // the real store there; in memory when empty
    // Tests plant a fault through this, run after each action before the checks.
    std::function<void(MainTimeline& main, std::int64_t action)> plant;
};

struct MonkeyResult {
    bool passed = true;
    std::int64_t actionsDone = 0;
    std::string fault;  // what failed, empty when passed
    std::size_t flagsEverSet = 0;
    std::size_t labelsSeen = 0;
    std::filesystem::path script;  // every action so far as a play script, written on a failure
};

// Random play from one seed: taps the controls that are shown, random points,
// presses and releases, waits, flips the network, sends the application to the
// background and back, presses keys, answers the ads that wait, and relaunches,
// each as a play-script line. After every action it lets input come back (at
// most 5 s) and checks what must always hold (GameWatch). The same seed gives
// the same play. On a fault it prints the seed, the last actions and how to
// replay them to `report`.
MonkeyResult runMonkey(const Library& library, const MonkeyOptions& options, std::ostream& report);

}  // namespace tessera
