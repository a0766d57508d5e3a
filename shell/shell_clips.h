#pragma once

namespace tessera {

class ClipRegistry;

// Binds the shell's clip classes (splash, menus and their buttons, overlays,
// offline notice, network check) to their symbols.
void registerShellClips(ClipRegistry& registry);

}  // namespace tessera
