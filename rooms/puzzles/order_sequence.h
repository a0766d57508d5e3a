#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tessera {

// Presses of numbered buttons against an expected order. Only the first
// presses, as many as the order is long, count: once one of them is wrong the
// sequence can no longer match until it is cleared.
class OrderSequence {
public:
    explicit OrderSequence(std::vector<int> order) : order_(std::move(order)) {}

    void press(int number) { presses_.push_back(number); }
    void clear() { presses_.clear(); }

    // The first presses are the whole order.
    bool matches() const;
    // A press among the counted ones differs from the order.
    bool spoiled() const;
    std::size_t pressCount() const { return presses_.size(); }
    const std::vector<int>& order() const { return order_; }

private:
    std::vector<int> order_;
    std::vector<int> presses_;
};

}  // namespace tessera
