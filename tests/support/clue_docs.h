#pragma once

#include "platform/geometry.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace tessera::testing {

// The centres of room 6's five buttons `d1`..`d5` as docs/clues.md writes them
// down; (-1, -1) for a button it does not list.
inline std::vector<Point> documentedButtons() {
    std::ifstream in(std::string(TESSERA_SOURCE_DIR) + "/docs/clues.md");
    const std::regex row(R"(^\| `d([1-5])` \| [^|]+ \| (\d+), (\d+) \|)");
    std::vector<Point> centres(5, Point{-1, -1});
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, row))
            centres[std::stoul(match[1]) - 1] = {std::stod(match[2]), std::stod(match[3])};
    }
    return centres;
}

}  // namespace tessera::testing
