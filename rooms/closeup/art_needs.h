#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessera {

// A child the code looks for on a frame of the clip.
struct ChildOnFrame {
    std::string child;
    int frame;
};

// What a kind asks of its symbol's art, so one test can check every row.
struct ArtNeeds {
    std::optional<int> pickupFrame{};  // where the pickups stand; the solved frame if unset
    std::optional<int> frameCount{};   // the frames the symbol must have, if fixed
    std::vector<ChildOnFrame> placed{};
    std::vector<ChildOnFrame> absent{};
};

}  // namespace tessera
