#pragma once

#include "platform/draw_list.h"
#include "platform/render/draw_list_renderer.h"

#include <functional>
#include <string>

namespace tessera {

class Game;

struct DesktopOptions {
    int width = 800;  // window size at start (the stage and the banner strip); --window WxH
    int height = 530;
    bool fullscreen = false;
    std::string title = "Tessera";
    RenderOptions render;
};

// What the desktop loop tells the game, and asks it. Every hook may be empty.
struct DesktopHooks {
    std::function<void()> onActivate;           // focus back, or restored from minimised
    std::function<void()> onDeactivate;         // focus lost, or minimised
    std::function<void()> onBackKey;            // the Android back key
    std::function<void(int sdlKey)> onKeyDown;  // any other key (SDL_Keycode), repeats left out
    std::function<bool()> exitRequested;        // polled once a loop; true ends it
    std::function<void()> onOpened;             // the window is there (settings that need video apply now)
    std::function<void()> onFrame;              // the game's clock has moved on, before drawing
};

// Opens a resizable window and runs the game in real time until the window is
// closed or the game asks to exit: input mapped to the stage, the runtime's
// clock advanced, the screen (the stage, the banner strip and the overlays)
// drawn stretched to the window at most once a stage frame, and only when the
// picture changed.
// Returns false with a one-line `error` when there is no display to open.
bool runDesktop(Game& game, const DesktopOptions& options, const DesktopHooks& hooks, std::string& error);

}  // namespace tessera
