/*
 * Turns the kernel's machine name into an architecture string by matching prefixes against a fixed
 * table, and a failed uname ends up as "unknown" by way of an empty name.
 */
#include "platform/lifecycle/architecture.h"

#include <sys/utsname.h>

#include <array>

namespace tessera {
namespace {

struct MachineFamily {
    std::string_view prefix;
    std::string_view architecture;
};

constexpr std::array kMachineFamilies{
    MachineFamily{"aarch64", "ARM"},     MachineFamily{"arm", "ARM"},  MachineFamily{"x86_64", "x86_64"},
    MachineFamily{"amd64", "x86_64"},    MachineFamily{"i386", "x86"}, MachineFamily{"i486", "x86"},
    MachineFamily{"i586", "x86"},        MachineFamily{"i686", "x86"}, MachineFamily{"ppc", "PowerPC"},
    MachineFamily{"powerpc", "PowerPC"},
};

}  // namespace

std::string architectureFromMachine(std::string_view machine) {
    if (machine.empty()) return "unknown";
    for (const auto& family : kMachineFamilies) {
        // The match is case-sensitive and ignores the rest of the name: "armv7l" gives "ARM",
        // "ppc64le" gives "PowerPC", while "riscv64" falls through unchanged.
        if (machine.starts_with(family.prefix)) return std::string(family.architecture);
    }
    return std::string(machine);
}

std::string machineName() {
    utsname system{};
    if (::uname(&system) != 0) return {};
    return system.machine;
}

}  // namespace tessera
