// The title screen with its falling snow, one frame at a time as a frontend
// drives it: the clock moved on by a frame and the frame's draw list made.
// Forty seconds of play take in more than one change of background picture,
// so the slowest frame shows whether a change stalls the frame. Compare with
// the 33 ms a frame has at 30 fps; the goal is 2 ms for every frame. A frame's
// work is the processor time of this thread; the wall time beside it also
// holds the time the thread waited for a core on a busy machine.
#include "platform/fake_services.h"
#include "platform/library.h"
#include "shell/game.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace tessera;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t titleShowsAfterMs = 12'500;
constexpr std::int64_t frameMs = 33;
constexpr int framesMeasured = 40 * 30;

double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

void BM_TitleFrames(benchmark::State& state) {
    double slowestMs = 0;
    double slowestWallMs = 0;
    double totalMs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Game game(gameLibrary(), "Ads", fakeServices(nullptr, picturesFromFiles()));
        game.start();
        game.runtime().advanceBy(titleShowsAfterMs);
        benchmark::DoNotOptimize(game.drawList());
        DrawList list;  // kept between frames, as the window keeps its own
        for (int frame = 0; frame < framesMeasured; ++frame) {
            const auto start = Clock::now();
            const double startMs = threadMs();
            game.runtime().advanceBy(frameMs);
            game.drawInto(list);
            benchmark::DoNotOptimize(list.data());
            const double ms = threadMs() - startMs;
            slowestMs = std::max(slowestMs, ms);
            slowestWallMs =
                std::max(slowestWallMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            totalMs += ms;
        }
        frames += framesMeasured;
    }
    state.counters["slowest_frame_ms"] = slowestMs;
    state.counters["slowest_frame_wall_ms"] = slowestWallMs;
    state.counters["mean_frame_ms"] = totalMs / static_cast<double>(frames);
}
BENCHMARK(BM_TitleFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
