// One frame tick of a busy scene: 500 clips (playing timelines with children
// on frame spans), 50 running tweens and 10 interval timers. Compare the
// figure with the 33 ms a frame has at 30 fps.
#include "platform/clip_registry.h"
#include "platform/draw_list.h"
#include "platform/library.h"
#include "platform/runtime.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tessera;

// Twenty groups, each 24 high and placed g * 24 down, fill the 480 of the root's height; the last
// one starts at 456.
constexpr int kGroups = 20;
constexpr int kClipsPerGroup = 24;  // 1 root + 20 groups + 20 * 24 = 501 clips
constexpr int kTweens = 50;
constexpr int kTimers = 10;

// Builds the library text from the inside out: one list of tiles, which the single Group symbol
// holds, and one list of groups for Root. All 480 tiles come from that one Tile symbol.
std::string sceneJson() {
    std::string groupChildren;
    for (int i = 0; i < kClipsPerGroup; ++i) {
        // The comma goes in front of every child but the first, since JSON allows none after the
        // last.
        groupChildren += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) +
                         R"(", "symbol": "Tile", "at": [)" + std::to_string(i * 30) + ", 0]}";
    }
    std::string rootChildren;
    for (int g = 0; g < kGroups; ++g) {
        rootChildren += std::string(g ? "," : "") + R"({"name": "g)" + std::to_string(g) +
                        R"(", "symbol": "Group", "at": [0, )" + std::to_string(g * 24) + "]}";
    }
    return R"({"symbols": {
      "Root": {"size": [800, 480], "looks": [{"shape": "rect", "box": [0, 0, 800, 480], "fill": "#202020"}],
               "children": [)" +
           rootChildren + R"(]},
      "Group": {"size": [800, 24], "frames": 2, "children": [)" +
           groupChildren + R"(]},
      "Tile": {"size": [20, 20], "frames": 12,
               "looks": [{"shape": "roundRect", "box": [0, 0, 20, 20], "radius": 4, "fill": "#d98e48",
                          "frames": [1, 12], "motion": {"rotation": 90}},
                         {"shape": "text", "box": [0, 0, 20, 20], "text": "7", "frames": [1, 6]}]}
    }})";
}

// The runtime is made from the library and registry, so both are declared before it and outlive
// it. The timers capture this, so a scene must stay where it was built.
struct BusyScene {
    BusyScene() {
        LibraryLoad load;
        loadLibraryText(sceneJson(), "bench.json", load);
        library = std::move(load.library);
        runtime = std::make_unique<Runtime>(library, registry);
        Clip& root = runtime->showRoot("Root");
        for (int t = 0; t < kTweens; ++t) {
            // The two remainders repeat together only after 120 steps, so the 50 tweens land on 50
            // different tiles: t = 0 gives g0.c0, t = 20 gives g0.c20 and t = 49 gives g9.c1.
            Clip* tile = root.find("g" + std::to_string(t % kGroups) + ".c" + std::to_string(t % kClipsPerGroup));
            runtime->tweens().to(tile->shared_from_this(), 1e6, {{Prop::y, 400}, {Prop::alpha, 0.2}});
        }
        for (int t = 0; t < kTimers; ++t) runtime->clock().every(33, [this] { ++timerRuns; });
    }

    // Asks the clock for the next frame's time instead of adding a fixed 33 ms, so rounding cannot
    // make a call miss a frame or take in two.
    void oneFrame() { runtime->advanceTo(runtime->clock().nextFrameAt()); }

    Library library;
    ClipRegistry registry;
    std::unique_ptr<Runtime> runtime;
    long timerRuns = 0;
};

void BM_TickBusyScene(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) scene.oneFrame();
    state.SetLabel("Time is the cost of one tick");
    // Read after the last tick: a value below 50 means that some ticks ran with less than the full
    // load.
    state.counters["running_tweens"] = static_cast<double>(scene.runtime->tweens().running());
}
BENCHMARK(BM_TickBusyScene);

void BM_TickAndFlattenBusyScene(benchmark::State& state) {
    BusyScene scene;
    std::size_t items = 0;
    for (auto _ : state) {
        scene.oneFrame();
        const DrawList list = flatten(*scene.runtime->stage().root(), "");
        // Holds the last frame's count, not a mean. The tiles' text shows on frames 1 to 6 of 12,
        // so the figure can depend on where the run stopped.
        items = list.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["draw_items"] = static_cast<double>(items);
}
BENCHMARK(BM_TickAndFlattenBusyScene);

}  // namespace
