/*
 * Parses the command line, loads the library and hands over to one of three modes: random play, a
 * headless run or the desktop window. Bad options, a failed library load, an unknown root symbol
 * or an unreadable demo script end with status 2 before a Game is built. In the window mode
 * desktopServices hands back a DesktopLifecycle, and the hooks tie the window's events to it. The
 * calls on it keep an order: launch after the game has started, exiting after the loop has ended.
 */
#include "app/desktop/desktop_services.h"
#include "app/desktop/desktop_window.h"
#include "app/desktop/stop_signals.h"
#include "app/headless.h"
#include "app/monkey/monkey.h"
#include "app/options.h"
#include "platform/library.h"
#include "platform/pictures/hit_mask.h"
#include "platform/lifecycle/desktop_lifecycle.h"
#include "platform/lifecycle/lifecycle.h"
#include "shell/demo_player.h"
#include "shell/game.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessera;

// The option wins over the environment, and the environment over the folder set at build time.
std::string assetsFolder(const AppOptions& options) {
    if (!options.assets.empty()) return options.assets;
    if (const char* fromEnv = std::getenv("TESSERA_ASSETS"); fromEnv && *fromEnv) return fromEnv;
    return TESSERA_SOURCE_ASSETS;
}

// Masks baked with the build, unless the environment names other ones.
std::string bakedHitMasks() {
    if (const char* fromEnv = std::getenv("TESSERA_HIT_MASKS"); fromEnv && *fromEnv) return fromEnv;
    return TESSERA_HIT_MASKS;
}

DesktopHooks hooksFor(DesktopLifecycle& lifecycle) {
    DesktopHooks hooks;
    hooks.onActivate = [&lifecycle] { lifecycle.raiseActivate(); };
    hooks.onDeactivate = [&lifecycle] { lifecycle.raiseDeactivate(); };
    hooks.onBackKey = [&lifecycle] { lifecycle.raiseKeyDown(kBackKey); };
    hooks.onKeyDown = [&lifecycle](int key) { lifecycle.raiseKeyDown(key); };
    // Polled, so a signal and the game's own request leave the window loop the same way.
    hooks.exitRequested = [&lifecycle] { return lifecycle.exitRequested() || stopSignalCaught(); };
    // Sets the value it already has: a choice made before the window opened is made again now that
    // there is one.
    hooks.onOpened = [&lifecycle] { lifecycle.setKeepAwake(lifecycle.keepAwake()); };
    return hooks;
}

// The walkthrough, or the script given, for --demo; false with the reason.
bool readDemo(const AppOptions& options, ParsedScript& script, std::string& error) {
    const std::string path = options.script.empty() ? TESSERA_WALKTHROUGH_SCRIPT : options.script;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The folder test is separate because a folder can open as a stream without an error.
    if (!in || std::filesystem::is_directory(path)) {
        error = "--demo: cannot read the play script " + path;
        return false;
    }
    script = parseDemoScript(text.str());
    if (!script.errors.empty()) {
        error =
            "--demo: " + path + ":" + std::to_string(script.errors.front().line) + ": " + script.errors.front().message;
        return false;
    }
    return true;
}

MonkeyOptions monkeyOptionsFrom(const AppOptions& options) {
    MonkeyOptions monkey;
    // Needs a seed to be present; main() checks that before it calls.
    monkey.seed = *options.monkeySeed;
    monkey.actions = options.monkeyActions;
    monkey.rootSymbol = options.rootSymbol;
    monkey.dataDir = options.dataDir;
    return monkey;
}

int runWindow(const Library& library, const AppOptions& options) {
    ParsedScript demo;
    std::string error;
    if (options.demo && !readDemo(options, demo, error)) {
        std::cerr << "tessera: " << error << "\n";
        return 2;
    }
    // Filled in through its address by desktopServices, so it is null until the Game has been
    // constructed.
    DesktopLifecycle* lifecycle = nullptr;
    Game game(library, options.rootSymbol, desktopServices(options, &lifecycle));
    game.start();
    lifecycle->raiseLaunch();
    std::optional<DemoPlayer> player;
    if (options.demo) player.emplace(game, std::move(demo));
    DesktopHooks hooks = hooksFor(*lifecycle);
    if (player) {
        // step() is called on past the end of the demo; told, kept inside the mutable lambda, lets
        // the message print once.
        hooks.onFrame = [&player, told = false]() mutable {
            player->step();
            if (!player->finished() || told) return;
            told = true;
            std::cout << "tessera: the demo has played to its end (" << player->misses().size() << " touches missed)"
                      << std::endl;
        };
    }
    DesktopOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    // Installed just before the loop that polls the flag; a signal caught earlier would set it
    // with nobody reading.
    catchStopSignals();
    if (!runDesktop(game, window, hooks, error)) {
        std::cerr << "tessera: " << error << "\n";
        return 1;
    }
    // The window was closed, a stop signal came or the game asked to exit.
    lifecycle->raiseExiting();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which the store reports, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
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
    HitMask::useBaked(bakedHitMasks());
    const LibraryLoad load = loadLibrary(assetsFolder(*options));
    // Problems are printed even when the load is good enough to go on.
    for (const std::string& problem : load.errors) std::cerr << "tessera: " << problem << "\n";
    if (!load.ok()) return 2;
    if (!load.library.contains(options->rootSymbol)) {
        std::cerr << "tessera: --root: no symbol \"" << options->rootSymbol << "\" in the library\n";
        return 2;
    }
    // A seed wins over the other modes, and a screenshot implies headless even without that
    // option.
    if (options->monkeySeed) return runMonkey(load.library, monkeyOptionsFrom(*options), std::cerr).passed ? 0 : 1;
    if (options->headless || !options->screenshot.empty()) return runHeadless(load.library, *options);
    return runWindow(load.library, *options);
}
