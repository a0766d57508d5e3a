#pragma once

#include "platform/store/sqlite_handle.h"
#include "platform/store/store_value.h"

#include <array>
#include <span>
#include <string>
#include <utility>

namespace tessera {

using StoreEntry = std::pair<const std::string, StoreValue>;

// Puts entries into the entries table, up to 16 rows per statement: most of a
// statement's cost is its own start and end, not its rows.
class RowWriter {
public:
    explicit RowWriter(sqlite3* connection) : connection_(connection) {}

    // Each row is inserted, or replaces the row of its key.
    void put(std::span<const StoreEntry* const> entries);

private:
    static constexpr std::size_t batchSizes = 5;  // 16, 8, 4, 2 and 1 rows
    void putBatch(std::span<const StoreEntry* const> entries, std::size_t sizeIndex);
    sqlite3_stmt* statement(std::size_t sizeIndex);

    sqlite3* connection_;
    // Prepared on first use, so that opening the store stays quick.
    std::array<SqliteStatement, batchSizes> statements_;
};

}  // namespace tessera
