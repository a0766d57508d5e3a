#pragma once

#include <string>
#include <string_view>

namespace tessera {

// The processor architecture as the game asks for it, from a kernel machine
// name (uname -m): "ARM", "x86", "x86_64", "PowerPC"; any other name as it is,
// and "unknown" for an empty one.
std::string architectureFromMachine(std::string_view machine);

// This machine's kernel machine name; empty when the system does not say.
std::string machineName();

}  // namespace tessera
