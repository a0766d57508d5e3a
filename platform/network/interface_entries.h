#pragma once

#include "platform/network/network_info.h"

#include <span>
#include <string>

namespace tessera {

// One entry as the system lists it: an interface appears once per address.
struct RawInterfaceEntry {
    std::string name;
    unsigned flags = 0;  // IFF_* bits
};

// One interface per name, in order of first appearance, loopback left out;
// active means up and running.
InterfaceList interfacesFromEntries(std::span<const RawInterfaceEntry> entries);

}  // namespace tessera
