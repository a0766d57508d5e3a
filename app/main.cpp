#include "app/headless.h"
#include "app/options.h"
#include "platform/library.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string assetsFolder(const tessera::AppOptions& options) {
    if (!options.assets.empty()) return options.assets;
    if (const char* fromEnv = std::getenv("TESSERA_ASSETS"); fromEnv && *fromEnv) return fromEnv;
    return TESSERA_SOURCE_ASSETS;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = tessera::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tessera: " << error << "\n" << tessera::usage();
        return 2;
    }
    if (options->help) {
        std::cout << tessera::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "tessera " << TESSERA_VERSION << "\n";
        return 0;
    }
    const tessera::LibraryLoad load = tessera::loadLibrary(assetsFolder(*options));
    for (const std::string& problem : load.errors) std::cerr << "tessera: " << problem << "\n";
    if (!load.ok()) return 2;
    if (options->headless) return tessera::runHeadless(load.library, *options);
    std::cerr << "tessera: this build has no window yet; use --headless --script FILE\n";
    return 2;
}
