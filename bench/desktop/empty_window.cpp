// The least a windowed game can do: open a window the game's size, with the
// game's kind of renderer, and present an empty picture every display frame.
// The desktop figures are measured against it.
//
//   empty_window [--window WxH]
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr Uint64 framesPerSecond = 60;

}  // namespace

int main(int argc, char** argv) {
    int width = 800;
    int height = 480;
    if (argc == 3 && std::strcmp(argv[1], "--window") == 0 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: empty_window [--window WxH]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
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
