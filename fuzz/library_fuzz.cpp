// Any text as a library file: it loads, or every problem is named; the limits
// hold for what loads.

#include "platform/library.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    LibraryLoad load;
    loadLibraryText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", load);
    checkLibraryLinks(load);
    for (const auto& [name, symbol] : load.library.symbols()) {
        if (symbol.frameCount < 1 || symbol.frameCount > 10000) std::abort();
        if (symbol.stopFrames.size() != static_cast<std::size_t>(symbol.frameCount) + 1) std::abort();
    }
    return 0;
}
