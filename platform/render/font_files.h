/*
 * Default paths of the regular and bold font files, which callers may replace.
 */
#pragma once

#include <string>

namespace tessera {

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace tessera
