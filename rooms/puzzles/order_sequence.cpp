/*
 * Compares recorded presses with the expected order, from the front.
 */
#include "rooms/puzzles/order_sequence.h"

#include <algorithm>

namespace tessera {

bool OrderSequence::matches() const {
    // The size test must come first, since std::equal would read past a shorter presses_.
    return presses_.size() >= order_.size() && std::equal(order_.begin(), order_.end(), presses_.begin());
}

bool OrderSequence::spoiled() const {
    const std::size_t counted = std::min(presses_.size(), order_.size());
    return !std::equal(presses_.begin(), presses_.begin() + static_cast<std::ptrdiff_t>(counted), order_.begin());
}

}  // namespace tessera
