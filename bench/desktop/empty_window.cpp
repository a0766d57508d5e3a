// The least a windowed game can do: open a window the game's size with SDL's
// usual renderer and present an empty picture every display frame. The desktop
// figures are measured against it. --software draws with SDL's software
// renderer straight into the window's surface instead, for comparison.
//
//   empty_window [--window WxH] [--software]
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr Uint64 framesPerSecond = 60;

}  // namespace

int main(int argc, char** argv) {
    int width = 800;
    int height = 480;
    bool software = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) {
            software = true;
        } else if (std::strcmp(argv[i], "--window") != 0 || i + 1 == argc ||
                   std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "usage: empty_window [--window WxH] [--software]\n");
            return 2;
        }
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const Uint32 kind = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, kind) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / framesPerSecond;
    Uint64 due = SDL_GetPerformanceCounter();
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 48, 48, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        due += ticksPerFrame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / SDL_GetPerformanceFrequency()));
        else due = now;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
