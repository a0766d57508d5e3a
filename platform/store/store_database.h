#pragma once

#include "platform/store/sqlite_handle.h"
#include "platform/store/store_value.h"

#include <filesystem>

namespace tessera {

// One open store file: the connection and the statements every flush repeats.
// Its operations throw SqliteError; SqliteStore turns that into results.
//
// Schema (PRAGMA user_version 1, application_id 'TESS'): one row per entry in
//   entries(key TEXT PRIMARY KEY, kind INTEGER, value ANY, checksum INTEGER)
// with the value encoded as StoredCell describes.
class StoreDatabase {
public:
    enum class Mode { openExisting, createNew };

    StoreDatabase(const std::filesystem::path& file, Mode mode);

    // Every entry, after checking that the file is a whole store of this schema.
    StoreEntries readAll() const;
    // Replaces the rows by the given entries in one durable transaction.
    void replaceAll(const StoreEntries& entries);
    void eraseAll();

private:
    void createSchema();
    void checkSchema() const;

    SqliteConnection connection_;
    SqliteStatement insert_;
    SqliteStatement deleteAll_;
};

}  // namespace tessera
