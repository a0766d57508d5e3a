// Bakes the hit masks of the library's pictures into one file at build time.
//   tessera_bake_hit_masks ASSETS_DIR OUTPUT_FILE
#include "platform/library.h"
#include "platform/pictures/hit_mask_baker.h"

#include <iostream>

// Returns 2 for wrong arguments, 1 when the library can't be loaded, nothing can be drawn or the
// file can't be written, and 0 otherwise, so a build step can stop on failure.
int main(int argc, char** argv) {
    using namespace tessera;
    if (argc != 3) {
        std::cerr << "usage: tessera_bake_hit_masks ASSETS_DIR OUTPUT_FILE\n";
        return 2;
    }
    const LibraryLoad load = loadLibrary(argv[1]);
    if (!load.ok()) {
        for (const std::string& error : load.errors) std::cerr << error << "\n";
        return 1;
    }
    std::vector<std::string> skipped;
    const std::vector<BakedHitMasks::Mask> masks = bakeHitMasks(load.library, skipped);
    // Every picture failing points to the image loader rather than the pictures. A library that
    // yields no masks and skips nothing still gets its file.
    if (masks.empty() && !skipped.empty()) {
        std::cerr << "tessera_bake_hit_masks: no picture could be drawn; can SDL2_image be loaded?\n";
        return 1;
    }
    // Single failures are only reported; the remaining masks are still written.
    for (const std::string& file : skipped) {
        std::cerr << "tessera_bake_hit_masks: " << file << " cannot be drawn; its looks take touches in their whole box\n";
    }
    std::string error;
    if (!BakedHitMasks::write(argv[2], masks, error)) {
        std::cerr << "tessera_bake_hit_masks: " << error << "\n";
        return 1;
    }
    return 0;
}
