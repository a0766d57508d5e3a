/*
 * Prints the view by its length, so no terminating null is needed.
 */
#include "platform/log.h"

#include <cstdio>

namespace tessera {

void logLine(std::string_view message) {
    std::fprintf(stderr, "tessera: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace tessera
