/*
 * Takes ownership of a malloc'd C string and returns it as a std::string.
 */
#include "bridge.h"

#include <cstdlib>

namespace tessera {

std::string takeText(char* text) {
    if (text == nullptr) return {};
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace tessera
