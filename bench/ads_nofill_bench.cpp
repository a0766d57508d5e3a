// An hour of play in room 1 with an ad service that fails every request at
// once. Failed loads are retried at a pace that backs off, so the requests made
// in a minute fall to a few and stay there, and the memory the game holds stays
// where it was after the first minutes. Compare the first and last ten minutes:
// both figures should be flat, requests near 1 a minute or less.
#include "platform/ads/fake_ads.h"
#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/script/headless_driver.h"
#include "shell/game.h"
#include "shell/main_timeline.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <fstream>

namespace {

using namespace tessera;

constexpr std::int64_t minuteMs = 60'000;
constexpr int minutesPlayed = 60;
constexpr int minutesCompared = 10;

const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

double residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

bool startPlay(Game& game, std::string& error) {
    HeadlessDriver driver(game.runtime());
    game.runtime().advanceBy(13'000);
    return driver.tap("play_btn", error) && driver.tap("next_btn", error);
}

void BM_HourOfPlayWithoutFill(benchmark::State& state) {
    std::size_t firstRequests = 0;
    std::size_t lastRequests = 0;
    double memoryAfterFirst = 0;
    double memoryAtEnd = 0;
    int secondsPlayed = 0;
    for (auto _ : state) {
        FakeServiceHandles fakes;
        Game game(gameLibrary(), "Ads", fakeServices(&fakes, picturesFromFiles()));
        fakes.ads->setFill(FakeAds::Fill::noFill);
        game.start();
        std::string error;
        if (!startPlay(game, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int minute = 1; minute <= minutesPlayed; ++minute) {
            fakes.ads->clearRequests();
            game.runtime().advanceBy(minuteMs);
            const std::size_t made = fakes.ads->requests().size();
            if (minute <= minutesCompared) firstRequests += made;
            if (minute > minutesPlayed - minutesCompared) lastRequests += made;
            if (minute == minutesCompared) memoryAfterFirst = residentKb();
        }
        memoryAtEnd = residentKb();
        secondsPlayed = mainTimeline(*game.runtime().stage().root()).play.timerunss;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["requests_per_min_first_10"] = static_cast<double>(firstRequests) / runs / minutesCompared;
    state.counters["requests_per_min_last_10"] = static_cast<double>(lastRequests) / runs / minutesCompared;
    state.counters["rss_kb_after_10_min"] = memoryAfterFirst;
    state.counters["rss_kb_after_60_min"] = memoryAtEnd;
    state.counters["play_clock_s"] = secondsPlayed;
}
BENCHMARK(BM_HourOfPlayWithoutFill)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
