/*
 * Compares values by kind, then contents, taking reals by their bits so that an unchanged NaN
 * counts as equal.
 */
#include "platform/store/store_value.h"

#include <bit>

namespace tessera {

bool identicalValues(const StoreValue& left, const StoreValue& right) {
    if (left.index() != right.index()) return false;
    if (const auto* real = std::get_if<double>(&left))
        return std::bit_cast<std::uint64_t>(*real) == std::bit_cast<std::uint64_t>(std::get<double>(right));
    return left == right;
}

}  // namespace tessera
