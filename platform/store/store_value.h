#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tessera {

using IntList = std::vector<std::int32_t>;
using TextList = std::vector<std::string>;

// Every kind keeps its own alternative, so an integer never comes back as a
// real and an empty item list never comes back as an empty text list.
using StoreValue = std::variant<bool, double, std::int32_t, std::string, IntList, TextList>;

using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

// Same kind and same contents, reals compared bit for bit (so -0.0 is not 0.0).
bool identicalValues(const StoreValue& left, const StoreValue& right);

}  // namespace tessera
