#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/sound/synth.h"

namespace tessera {

// The library sounds by class name and how each is made.
struct LibrarySound {
    std::string_view name;
    PcmBuffer (*synthesize)(int sampleRate);
};

std::span<const LibrarySound> librarySounds();

bool isLibrarySound(std::string_view name);

// Lets known names through; reports each unknown name once on stderr, so a
// misspelt sound in a handler that runs every tap does not flood the log.
class SoundNameCheck {
public:
    bool accepts(std::string_view name);

private:
    std::set<std::string, std::less<>> reported_;
};

}  // namespace tessera
