#include "app/desktop/desktop_services.h"
#include "app/desktop/desktop_window.h"
#include "app/headless.h"
#include "app/options.h"
#include "platform/library.h"
#include "platform/lifecycle/desktop_lifecycle.h"
#include "platform/lifecycle/lifecycle.h"
#include "shell/game.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace tessera;

std::string assetsFolder(const AppOptions& options) {
    if (!options.assets.empty()) return options.assets;
    if (const char* fromEnv = std::getenv("TESSERA_ASSETS"); fromEnv && *fromEnv) return fromEnv;
    return TESSERA_SOURCE_ASSETS;
}

DesktopHooks hooksFor(DesktopLifecycle& lifecycle) {
    DesktopHooks hooks;
    hooks.onActivate = [&lifecycle] { lifecycle.raiseActivate(); };
    hooks.onDeactivate = [&lifecycle] { lifecycle.raiseDeactivate(); };
    hooks.onBackKey = [&lifecycle] { lifecycle.raiseKeyDown(kBackKey); };
    hooks.onKeyDown = [&lifecycle](int key) { lifecycle.raiseKeyDown(key); };
    hooks.exitRequested = [&lifecycle] { return lifecycle.exitRequested(); };
    hooks.onOpened = [&lifecycle] { lifecycle.setKeepAwake(lifecycle.keepAwake()); };
    return hooks;
}

int runWindow(const Library& library, const AppOptions& options) {
    DesktopLifecycle* lifecycle = nullptr;
    Game game(library, options.rootSymbol, desktopServices(options, &lifecycle));
    game.start();
    lifecycle->raiseLaunch();
    DesktopOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    std::string error;
    if (!runDesktop(game, window, hooksFor(*lifecycle), error)) {
        std::cerr << "tessera: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tessera: " << error << "\n" << usage();
        return 2;
    }
    if (options->help) {
        std::cout << usage();
        return 0;
    }
    if (options->version) {
        std::cout << "tessera " << TESSERA_VERSION << "\n";
        return 0;
    }
    const LibraryLoad load = loadLibrary(assetsFolder(*options));
    for (const std::string& problem : load.errors) std::cerr << "tessera: " << problem << "\n";
    if (!load.ok()) return 2;
    if (!load.library.contains(options->rootSymbol)) {
        std::cerr << "tessera: --root: no symbol \"" << options->rootSymbol << "\" in the library\n";
        return 2;
    }
    if (options->headless || !options->screenshot.empty()) return runHeadless(load.library, *options);
    return runWindow(load.library, *options);
}
