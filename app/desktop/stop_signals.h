#pragma once

namespace tessera {

// Ctrl-C (SIGINT) and a polite kill (SIGTERM) become a request to leave that
// the window loop reads, so the game goes out in good order. Installed whatever
// the handlers were before, since a game started in the background of a script
// inherits SIGINT ignored.
void catchStopSignals();
bool stopSignalCaught();

}  // namespace tessera
