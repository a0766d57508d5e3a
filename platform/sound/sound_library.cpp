/*
 * A fixed table pairs each sound name with its synthesizer; the name check and the mixer's worker
 * both read it, so a sound added here reaches both.
 */
#include "platform/sound/sound_library.h"

#include <algorithm>
#include <array>

#include "platform/log.h"
#include "platform/sound/sound_service.h"

namespace tessera {
namespace {

constexpr std::array<LibrarySound, 4> kLibrary{{
    {kButtonSound, synthesizeButton},
    {kObjectSound, synthesizeObject},
    {kNumtextSound, synthesizeNumtext},
    {kMusicSound, synthesizeMusic},
}};

}  // namespace

std::span<const LibrarySound> librarySounds() { return kLibrary; }

bool isLibrarySound(std::string_view name) {
    return std::ranges::any_of(kLibrary, [name](const LibrarySound& s) { return s.name == name; });
}

bool SoundNameCheck::accepts(std::string_view name) {
    if (isLibrarySound(name)) return true;
    // insert reports true only for a name not yet in the set, so a repeated unknown name is
    // refused without another log line.
    if (reported_.insert(std::string(name)).second)
        logLine("no library sound named \"" + std::string(name) + "\"; nothing plays");
    return false;
}

}  // namespace tessera
