// The snow effect's frame update, which only moves numbers, at the default
// 1 024 flakes and far beyond: its cost per flake should stay flat. Then the
// same update against redrawing each flake with a real blur every frame, the
// cost the pre-rendered bitmaps save.
#include "effects/flake_bitmaps.h"
#include "effects/snow_depths.h"
#include "effects/snow_effect.h"
#include "platform/clip_registry.h"
#include "platform/library.h"
#include "platform/runtime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace tessera;
using Clock = std::chrono::steady_clock;

Library snowLibrary() {
    LibraryLoad load;
    loadLibraryText(R"({"symbols": {"Snow": {"size": [800, 480], "frames": 2}}})", "bench.json", load);
    return std::move(load.library);
}

// A snow effect with about `flakes` flakes, initialised, wind blowing.
struct SnowScene {
    explicit SnowScene(int flakes) : library(snowLibrary()), runtime(library, registry) {
        registry.bind<SnowEffect>("Snow");
        snow = dynamic_cast<SnowEffect*>(&runtime.showRoot("Snow"));
        snow->setNumOfFlakes(flakes);
        snow->setWind(0.3);
        snow->setComponentInspectorSetting(false);
    }
    double flakeCount() const { return static_cast<double>(snow->layers().size() * snow->layers()[0].size()); }

    Library library;
    ClipRegistry registry;
    Runtime runtime;
    SnowEffect* snow = nullptr;
};

double nanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void BM_SnowFrameUpdate(benchmark::State& state) {
    SnowScene scene(static_cast<int>(state.range(0)));
    double nanos = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.snow->stepFrame();
        nanos += nanosSince(start);
        benchmark::DoNotOptimize(scene.snow->layers()[0].x.data());
    }
    state.counters["flakes"] = scene.flakeCount();
    state.counters["ns_per_flake_frame"] = nanos / (static_cast<double>(state.iterations()) * scene.flakeCount());
}
BENCHMARK(BM_SnowFrameUpdate)->Arg(1024)->Arg(32768)->Arg(1048576)->Unit(benchmark::kMicrosecond);

// Each iteration: one frame update of the default snow, and a filtered redraw
// (draw the sample and blur it) of one flake of each layer; both are counted
// per flake so that their ratio compares like with like.
void BM_SnowUpdateAgainstFilteredRedraw(benchmark::State& state) {
    SnowScene scene(1024);
    const Symbol flake = defaultFlakeSymbol();
    double updateNanos = 0;
    double redrawNanos = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        scene.snow->stepFrame();
        updateNanos += nanosSince(start);
        start = Clock::now();
        for (int depth = 0; depth < kSnowDepths; ++depth) {
            benchmark::DoNotOptimize(renderFlake(flake, flakeSize(depth), flakeBlur(depth, 0.4)));
        }
        redrawNanos += nanosSince(start);
    }
    const double frames = static_cast<double>(state.iterations());
    const double updatePerFlake = updateNanos / (frames * scene.flakeCount());
    const double redrawPerFlake = redrawNanos / (frames * kSnowDepths);
    state.counters["update_ns_per_flake"] = updatePerFlake;
    state.counters["redraw_ns_per_flake"] = redrawPerFlake;
    state.counters["redraw_over_update"] = redrawPerFlake / updatePerFlake;
}
BENCHMARK(BM_SnowUpdateAgainstFilteredRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
