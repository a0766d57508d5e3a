#include "state/stored_numbers.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessera {
namespace {

struct NumberRange {
    std::string_view key;
    double least;
    double most;
};

constexpr double largestInt = std::numeric_limits<std::int32_t>::max();
constexpr double largestHandle = 9007199254740992.0;  // 2^53: every whole number a real holds exactly

// Every stored number is whole; these are the ranges the game can reach.
// Counters hold at most the pieces the rooms have of that item.
constexpr auto ranges = std::to_array<NumberRange>({
    {"IconCount", 0, 4},
    {"IconCount1", 0, 4},
    {"IconCount2", 0, 5},
    {"IconCount3", 0, 4},
    {"IconCount4", 0, largestInt},
    {"IconCount5", 0, largestInt},
    {"ClueCount", 0, largestInt},
    {"panelFrame", 0, largestInt},
    {"TopCount", 0, 13},
    {"timeCnt", 0, 300},
    {"timerunss", 0, largestInt},
    {"score", 0, largestInt},
    {"ans", 0, 34},
    {"gid", 0, largestHandle},
    {"cleartimer", 0, largestHandle},
});

}  // namespace

bool usableStoredNumber(std::string_view key, double value) {
    if (!std::isfinite(value) || std::trunc(value) != value) return false;
    for (const NumberRange& range : ranges) {
        if (range.key == key) return value >= range.least && value <= range.most;
    }
    return true;
}

}  // namespace tessera
