/*
 * Keeps the keep-awake mode and the exit flag as plain state, then passes changes on to SDL and
 * the exit handler.
 */
#include "platform/lifecycle/desktop_lifecycle.h"

#include "platform/lifecycle/architecture.h"
#include "platform/render/sdl_libraries.h"

namespace tessera {

// An override, even an empty string, is used as it stands, without the prefix mapping.
DesktopLifecycle::DesktopLifecycle(std::optional<std::string> architectureOverride)
    : architecture_(architectureOverride ? std::move(*architectureOverride) : architectureFromMachine(machineName())) {}

void DesktopLifecycle::setKeepAwake(bool on) {
    // Stored before the early return, so keepAwake() reports the requested mode even without SDL.
    keepAwake_ = on;
    const SdlFunctions* const library = sdlLibrary();
    if (!library || library->WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) {
        library->DisableScreenSaver();
    } else {
        library->EnableScreenSaver();
    }
}

void DesktopLifecycle::requestExit() {
    exitRequested_ = true;
    if (exitHandler_) exitHandler_();
}

}  // namespace tessera
