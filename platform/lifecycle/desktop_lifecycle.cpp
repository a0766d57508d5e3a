#include "platform/lifecycle/desktop_lifecycle.h"

#include "platform/lifecycle/architecture.h"

#include <SDL.h>

namespace tessera {

DesktopLifecycle::DesktopLifecycle(std::optional<std::string> architectureOverride)
    : architecture_(architectureOverride ? std::move(*architectureOverride) : architectureFromMachine(machineName())) {}

void DesktopLifecycle::setKeepAwake(bool on) {
    keepAwake_ = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void DesktopLifecycle::requestExit() {
    exitRequested_ = true;
    if (exitHandler_) exitHandler_();
}

}  // namespace tessera
