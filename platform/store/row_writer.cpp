/*
 * Splits a list of entries into batches of fixed sizes and runs one multi-row upsert per batch.
 * put() picks the sizes, statement() prepares and keeps one statement per size, and putBatch()
 * encodes, binds and runs. It opens no transaction, so if a batch throws, undoing the earlier ones
 * is up to the caller's transaction.
 */
#include "platform/store/row_writer.h"

#include "platform/store/stored_cell.h"

#include <sqlite3.h>

#include <vector>

namespace tessera {
namespace {

// Index 0 gives 16 rows and each step halves it, down to 1 at index 4.
constexpr std::size_t rowsAt(std::size_t sizeIndex) { return std::size_t{16} >> sizeIndex; }

std::string putSql(std::size_t rows) {
    std::string sql = "INSERT INTO entries (key, kind, value, checksum) VALUES ";
    for (std::size_t row = 0; row < rows; ++row) sql += row == 0 ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
    return sql +
           " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value, "
           "checksum = excluded.checksum";
}

int bindCell(sqlite3_stmt* statement, int index, const StoredCell& cell) {
    switch (cell.type) {
        case StoredCell::Type::null: return sqlite3_bind_null(statement, index);
        case StoredCell::Type::integer: return sqlite3_bind_int64(statement, index, cell.integer);
        case StoredCell::Type::real: return sqlite3_bind_double(statement, index, cell.real);
        case StoredCell::Type::text:
            return sqlite3_bind_text64(statement, index, cell.bytes.data(), cell.bytes.size(), SQLITE_STATIC,
                                       SQLITE_UTF8);
        case StoredCell::Type::blob:
            return sqlite3_bind_blob64(statement, index, cell.bytes.data(), cell.bytes.size(), SQLITE_STATIC);
    }
    // Reached only by a value outside the enum; checkSqlite() turns it into an exception.
    return SQLITE_MISUSE;
}

}  // namespace

// Takes the largest size that fits, so 23 entries run as 16, 4, 2 and 1. The final size of 1
// leaves no remainder, and an empty list runs nothing.
void RowWriter::put(std::span<const StoreEntry* const> entries) {
    for (std::size_t sizeIndex = 0; sizeIndex < batchSizes; ++sizeIndex) {
        const std::size_t rows = rowsAt(sizeIndex);
        while (entries.size() >= rows) {
            putBatch(entries.first(rows), sizeIndex);
            entries = entries.subspan(rows);
        }
    }
}

sqlite3_stmt* RowWriter::statement(std::size_t sizeIndex) {
    SqliteStatement& statement = statements_[sizeIndex];
    if (statement == nullptr) statement = prepareSqlite(connection_, putSql(rowsAt(sizeIndex)).c_str());
    return statement.get();
}

// The encoded rows live until the statement has run: their bytes are bound, not copied.
void RowWriter::putBatch(std::span<const StoreEntry* const> entries, std::size_t sizeIndex) {
    sqlite3_stmt* const put = statement(sizeIndex);
    std::vector<StoredRow> rows;
    // Required, not just quicker: growing the vector would move rows whose bytes are already
    // bound.
    rows.reserve(entries.size());
    int index = 1;
    for (const StoreEntry* const entry : entries) {
        const std::string& key = entry->first;
        const StoredRow& row = rows.emplace_back(encodeValue(entry->second));
        checkSqlite(connection_, sqlite3_bind_text64(put, index, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8),
                    "bind key");
        checkSqlite(connection_, sqlite3_bind_int(put, index + 1, row.kind), "bind kind");
        checkSqlite(connection_, bindCell(put, index + 2, row.cell), "bind value");
        checkSqlite(connection_, sqlite3_bind_int64(put, index + 3, rowChecksum(key, row)), "bind checksum");
        // Four parameters per row, numbered from 1: the second row binds 5 to 8. All are bound
        // anew in every batch, so pointers left from the last one are not read.
        index += 4;
    }
    stepSqlite(connection_, put, "write entries");
}

}  // namespace tessera
