#pragma once

#include <string_view>

namespace tessera {

// Whether a number read from the saved game under `key` is one the game could
// have written: finite, whole where the field counts something, and in the
// field's range. A number that fails loads as if its entry were missing.
bool usableStoredNumber(std::string_view key, double value);

}  // namespace tessera
