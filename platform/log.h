#pragma once

#include <string_view>

namespace tessera {

// One line on stderr for the player's terminal or a test log. The game itself
// shows no messages; these are for bad input and missing devices.
void logLine(std::string_view message);

}  // namespace tessera
