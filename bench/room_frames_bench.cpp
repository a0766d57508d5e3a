// The first frame of each room, drawn by a fresh renderer so that every SVG
// picture of the room is rasterised at the output's scale, and a frame of the
// same room at rest, with the pictures already kept. Drawn with SDL's software
// renderer (as screenshots are), at 800 x 530 and at twice that. Compare with
// the 33 ms a frame has at 30 fps.
#include "platform/fake_services.h"
#include "platform/library.h"
#include "platform/render/draw_list_renderer.h"
#include "platform/render/sdl_handles.h"
#include "platform/script/headless_driver.h"
#include "shell/game.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace tessera;

const Library& gameLibrary() {
    static const LibraryLoad load = loadLibrary(TESSERA_SOURCE_ASSETS);
    return load.library;
}

// A game on the title, once the splash is over.
std::unique_ptr<Game> gameOnTitle() {
    auto game = std::make_unique<Game>(gameLibrary(), "Ads", fakeServices(nullptr, picturesFromFiles()));
    game->start();
    HeadlessDriver(game->runtime()).wait(13'000);
    return game;
}

// One step on: from the title into room 1, or from a room to the next one.
void stepIntoNextRoom(Game& game, bool fromTitle) {
    HeadlessDriver driver(game.runtime());
    std::string error;
    if (fromTitle) {
        driver.tap("play_btn", error);
        driver.tap("next_btn", error);
    } else {
        driver.tap("Right_btn", error);
    }
    driver.wait(500);
}

// A game walked from the title into room `room` (1 to 6) with the arrows.
std::unique_ptr<Game> gameInRoom(int room) {
    auto game = gameOnTitle();
    for (int step = 0; step < room; ++step) stepIntoNextRoom(*game, step == 0);
    return game;
}

struct Output {
    explicit Output(int scale)
        : width(800 * scale),
          height(530 * scale),
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
    int width;
    int height;
    SurfaceHandle surface;
    RendererHandle renderer;
};

void BM_RoomFirstFrame(benchmark::State& state) {
    const auto game = gameInRoom(static_cast<int>(state.range(0)));
    Output output(static_cast<int>(state.range(1)));
    const RenderOptions options = fittingScreen(game->screen());
    std::uint64_t rasterised = 0;
    for (auto _ : state) {
        DrawListRenderer drawer(output.renderer.get(), options);
        drawer.draw(game->drawList(), output.width, output.height);
        rasterised = drawer.svgRasterisations();
    }
    state.counters["pictures"] = static_cast<double>(rasterised);
}

void BM_RoomFrameAtRest(benchmark::State& state) {
    const auto game = gameInRoom(static_cast<int>(state.range(0)));
    Output output(static_cast<int>(state.range(1)));
    DrawListRenderer drawer(output.renderer.get(), fittingScreen(game->screen()));
    drawer.draw(game->drawList(), output.width, output.height);
    const std::uint64_t warm = drawer.svgRasterisations();
    for (auto _ : state) {
        game->runtime().advanceBy(33);
        drawer.draw(game->drawList(), output.width, output.height);
    }
    state.counters["redrawn"] = static_cast<double>(drawer.svgRasterisations() - warm);
}

// Entering a room from the screen before it, whose frames drew the room's
// pictures ahead: the first frame in the room, and the pictures it still drew.
void BM_RoomEnteredAfterDrawingAhead(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    Output output(static_cast<int>(state.range(1)));
    std::uint64_t drawnOnEntry = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = room == 1 ? gameOnTitle() : gameInRoom(room - 1);
        DrawListRenderer drawer(output.renderer.get(), fittingScreen(game->screen()));
        DrawList upcoming;
        game->upcomingInto(upcoming);
        drawer.prepare(upcoming, output.width, output.height);
        while (drawer.svgsComing() > 0) drawer.draw(game->drawList(), output.width, output.height);
        stepIntoNextRoom(*game, room == 1);
        const std::uint64_t before = drawer.svgRasterisations();
        state.ResumeTiming();
        drawer.draw(game->drawList(), output.width, output.height);
        state.PauseTiming();
        drawnOnEntry = drawer.svgRasterisations() - before;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["drawnOnEntry"] = static_cast<double>(drawnOnEntry);
}

void roomsAtTwoScales(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"room", "scale"})->Unit(benchmark::kMillisecond);
    for (int room = 1; room <= 6; ++room) {
        for (const int scale : {1, 2}) bench->Args({room, scale});
    }
}

BENCHMARK(BM_RoomFirstFrame)->Apply(roomsAtTwoScales);
BENCHMARK(BM_RoomFrameAtRest)->Apply(roomsAtTwoScales);
BENCHMARK(BM_RoomEnteredAfterDrawingAhead)->Apply(roomsAtTwoScales)->Iterations(3);

}  // namespace
