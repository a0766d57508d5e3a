#pragma once

#include "platform/store/row_writer.h"
#include "platform/store/sqlite_handle.h"
#include "platform/store/store_value.h"
#include "platform/store/wal_headroom.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

class WriteTransaction;

// One open store file: the connection and the statements every flush repeats.
// Its operations throw SqliteError; SqliteStore turns that into results.
//
// Schema (PRAGMA user_version 1, application_id 'TESS'): one row per entry in
//   entries(key TEXT PRIMARY KEY, kind INTEGER, value ANY, checksum INTEGER)
// with the value encoded as StoredCell describes.
class StoreDatabase {
public:
    // readOnly: the file as it stands, for reading only (openSqliteUnchanging).
    enum class Mode { openExisting, createNew, readOnly };

    StoreDatabase(const std::filesystem::path& file, Mode mode);

    // Every entry, after checking that the file is a whole store of this schema.
    StoreEntries readAll();
    // Makes the rows hold exactly the given entries, in one durable transaction.
    void replaceAll(const StoreEntries& entries);
    void eraseAll();

private:
    WriteTransaction writeTransaction();
    void createSchema();
    void checkSchema() const;
    bool unchangedByOthers();
    void writeDifferences(const StoreEntries& entries);
    void rewriteEverything(const StoreEntries& entries);
    void fillEmptiedTable(const StoreEntries& entries);
    void deleteRow(const std::string& key);

    SqliteConnection connection_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
    SqliteStatement dataVersion_;
    RowWriter rows_;
    // What the file holds since this connection last read or wrote it, so that
    // a flush only writes the rows that changed. Unknown after a failure.
    std::optional<StoreEntries> onDisk_;
    std::int64_t onDiskVersion_ = 0;
    std::optional<WalHeadroom> walHeadroom_;
};

}  // namespace tessera
