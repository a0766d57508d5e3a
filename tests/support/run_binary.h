#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace tessera::testing_support {

// The game binary itself, run with `arguments` (and `environment`, as NAME=value
// words): its exit status and what it wrote on stdout and stderr.
inline std::pair<int, std::string> runBinary(const std::string& arguments, const std::string& environment = {}) {
    const std::string command = "env " + environment + " " + std::string(TESSERA_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace tessera::testing_support
