#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct AppOptions {
    bool headless = false;
    bool demo = false;  // the window plays the walkthrough (or --script FILE) by itself
    std::string script;
    std::string screenshot;
    std::int64_t screenshotAfterMs = 0;
    std::string assets;
    std::string rootSymbol = "Ads";
    std::string dataDir;
    std::string arch;
    int windowWidth = 800;
    int windowHeight = 530;
    bool fullscreen = false;
    bool mute = false;
    bool help = false;
    bool version = false;
    std::optional<std::uint64_t> monkeySeed;  // --monkey: random play instead of a window
    std::int64_t monkeyActions = 1000;
};

// Parses the command line; nullopt with `error` set for anything it does not know.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace tessera
