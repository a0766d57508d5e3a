#pragma once

#include "platform/store/store_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// A value as one row of the store's table holds it: a kind code and the
// value column in one of SQLite's storage classes. The kind code is the index
// of the alternative in StoreValue.
struct StoredCell {
    enum class Type { null, integer, real, text, blob };

    Type type = Type::null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string bytes;  // text or blob
};

struct StoredRow {
    int kind = 0;
    StoredCell cell;
};

// Lists are blobs: an integer list is its items as 4-byte little-endian words,
// a text list is each text as a 4-byte little-endian length and its bytes.
// A real that is NaN is stored as null, since SQLite turns NaN into null.
StoredRow encodeValue(const StoreValue& value);

// Empty when the kind is unknown or the cell does not hold a value of it.
std::optional<StoreValue> decodeValue(int kind, const StoredCell& cell);

// Guards each row against damage that leaves the file readable.
std::int64_t rowChecksum(std::string_view key, const StoredRow& row);

}  // namespace tessera
