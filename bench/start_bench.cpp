// A headless start as a play script gets it: the clip library read from the
// assets folder, the game made on its test doubles, started, and its first
// frame run. The process around it (loading, linking) is left out.
#include "platform/fake_services.h"
#include "platform/library.h"
#include "shell/game.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tessera;

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
        Game game(load.library, "Ads", fakeServices());
        game.start();
        game.runtime().advanceBy(33);
        benchmark::DoNotOptimize(game.drawList());
    }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

// The two parts of it: reading the library, and the game's start on a library read before.
void BM_LibraryRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadLibrary(TESSERA_SOURCE_ASSETS));
}
BENCHMARK(BM_LibraryRead)->Unit(benchmark::kMillisecond);

void BM_GameStartToFirstFrame(benchmark::State& state) {
    const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    for (auto _ : state) {
        Game game(load.library, "Ads", fakeServices());
        game.start();
        game.runtime().advanceBy(33);
        benchmark::DoNotOptimize(game.drawList());
    }
}
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
