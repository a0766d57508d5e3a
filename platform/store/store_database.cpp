/*
 * Keeps a set of entries in one SQLite table and remembers what the file holds, so that a save can
 * write just the differences. Opening checks the schema before it changes the journal mode or
 * prepares the statements that need the table. replaceAll takes the write lock, then compares
 * SQLite's data version with the remembered one: if they match and the copy is known, it writes
 * differences, otherwise it refills the table. A SQLite failure there drops the copy, so the next
 * save refills. readAll verifies the file, its checksums and its values before it renews the copy.
 */
#include "platform/store/store_database.h"

#include "platform/store/stored_cell.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace tessera {

// Rolls back unless committed, so a failed write leaves the file as it was.
class WriteTransaction {
public:
    // If the begin fails, this throws before the object exists, so the destructor does not run and
    // there is nothing to roll back. The connection and statements are borrowed and must outlive
    // the transaction.
    WriteTransaction(sqlite3* connection, sqlite3_stmt* begin, sqlite3_stmt* commit)
        : connection_(connection), commit_(commit) {
        stepSqlite(connection_, begin, "begin");
    }
    // writeTransaction can still return one by value, because C++17 builds the returned object
    // directly in the caller's variable.
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    ~WriteTransaction() {
        // Autocommit is off while a transaction is open. It is on again after a commit, or when
        // SQLite has already rolled back by itself, as it may on a full disk. The result is
        // dropped because a destructor must not throw.
        if (sqlite3_get_autocommit(connection_) == 0) sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() { stepSqlite(connection_, commit_, "commit"); }

private:
    sqlite3* connection_;
    sqlite3_stmt* commit_;
};

namespace {

constexpr std::int64_t applicationId = 0x54455353;  // "TESS"
constexpr std::int64_t schemaVersion = 1;
// How long SQLite keeps retrying a lock held by another connection before the call fails.
constexpr int busyTimeoutMs = 200;

// checkSchema compares this text with the one SQLite keeps, character by character, so even a
// changed space makes existing files unknown. In a STRICT table, ANY stores a value in the class
// it was bound with, which lets readCell report the class that was written.
constexpr const char* createEntriesSql =
    "CREATE TABLE entries ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, "
    "value ANY, "
    "checksum INTEGER NOT NULL"
    ") STRICT, WITHOUT ROWID";

std::string columnBytes(sqlite3_stmt* statement, int column, bool asText) {
    const void* const data = asText ? static_cast<const void*>(sqlite3_column_text(statement, column))
                                    : sqlite3_column_blob(statement, column);
    // Asked after the pointer, since fetching the text or blob may convert the value and change
    // its length.
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    // SQLite gives a null pointer for a zero-length blob, which becomes an empty string here.
    return data != nullptr ? std::string{static_cast<const char*>(data), size} : std::string{};
}

StoredCell readCell(sqlite3_stmt* statement, int column) {
    StoredCell cell;
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            cell.type = StoredCell::Type::integer;
            cell.integer = sqlite3_column_int64(statement, column);
            break;
        case SQLITE_FLOAT:
            cell.type = StoredCell::Type::real;
            cell.real = sqlite3_column_double(statement, column);
            break;
        case SQLITE_TEXT:
            cell.type = StoredCell::Type::text;
            cell.bytes = columnBytes(statement, column, true);
            break;
        case SQLITE_BLOB:
            cell.type = StoredCell::Type::blob;
            cell.bytes = columnBytes(statement, column, false);
            break;
        // An SQL NULL keeps the default cell, whose type is null.
        default: break;
    }
    return cell;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive and
// unchanged until the statement has run.
void bindKey(sqlite3* connection, sqlite3_stmt* statement, const std::string& key) {
    checkSqlite(connection, sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8),
                "bind key");
}

// Changes whenever another connection commits to the file.
std::int64_t currentDataVersion(sqlite3* connection, sqlite3_stmt* query) {
    const int result = sqlite3_step(query);
    const std::int64_t version = sqlite3_column_int64(query, 0);
    // The column is read before the reset, which ends the row, and the result is checked after it,
    // so a failed step still leaves the statement ready for reuse.
    sqlite3_reset(query);
    checkSqlite(connection, result, "data version");
    return version;
}

void expect(bool condition, const char* problem) {
    if (!condition) throw SqliteError(problem);
}

}  // namespace

StoreDatabase::StoreDatabase(const std::filesystem::path& file, Mode mode)
    : connection_(mode == Mode::readOnly ? openSqliteUnchanging(file.string())
                                         : openSqlite(file.string(), mode == Mode::createNew)),
      rows_(connection_.get()) {
    sqlite3* const connection = connection_.get();
    sqlite3_busy_timeout(connection, busyTimeoutMs);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would leave room for another
    // connection to commit before the first write.
    begin_ = prepareSqlite(connection, "BEGIN IMMEDIATE");
    commit_ = prepareSqlite(connection, "COMMIT");
    // Creating the schema uses begin_ and commit_, so those two are prepared first; the delete
    // statements below need the table to exist.
    if (mode == Mode::createNew) createSchema();
    // Checked before anything is written, so a file that is not ours stays untouched.
    checkSchema();
    if (mode != Mode::readOnly) {
        expect(querySqliteText(connection, "PRAGMA journal_mode=WAL") == "wal", "cannot use a write-ahead log");
        // FULL syncs the log at each commit; with NORMAL, a power cut could undo saves already
        // reported as done.
        runSqlite(connection, "PRAGMA synchronous=FULL");
        // The size is asked of the file, because an existing store keeps the page size it was
        // created with.
        walHeadroom_.emplace(connection, querySqliteInteger(connection, "PRAGMA page_size"));
    }
    delete_ = prepareSqlite(connection, "DELETE FROM entries WHERE key = ?1");
    deleteAll_ = prepareSqlite(connection, "DELETE FROM entries");
    dataVersion_ = prepareSqlite(connection, "PRAGMA data_version");
    // A new table is known to be empty. For an existing file the copy stays unknown until readAll,
    // and a save before that refills the table.
    if (mode == Mode::createNew) onDisk_.emplace();
    onDiskVersion_ = currentDataVersion(connection, dataVersion_.get());
}

void StoreDatabase::createSchema() {
    sqlite3* const connection = connection_.get();
    // Small pages: a save changes a few rows, and each changed row costs a page in the log.
    runSqlite(connection, "PRAGMA page_size=1024");
    // The page size has to be set before the first table is written. The table and both header
    // numbers then commit together, so no half-marked store is left behind.
    WriteTransaction transaction = writeTransaction();
    runSqlite(connection, createEntriesSql);
    runSqlite(connection, ("PRAGMA application_id=" + std::to_string(applicationId)).c_str());
    runSqlite(connection, ("PRAGMA user_version=" + std::to_string(schemaVersion)).c_str());
    transaction.commit();
}

void StoreDatabase::checkSchema() const {
    sqlite3* const connection = connection_.get();
    expect(querySqliteInteger(connection, "PRAGMA application_id") == applicationId, "not a store file");
    expect(querySqliteInteger(connection, "PRAGMA user_version") == schemaVersion, "unknown store version");
    expect(querySqliteText(connection, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'entries'") ==
               createEntriesSql,
           "unknown table layout");
}

StoreEntries StoreDatabase::readAll() {
    sqlite3* const connection = connection_.get();
    // This walks the whole file and answers "ok" if its structure holds. It does not notice
    // altered bytes inside a value, which is what the row checksums are for.
    expect(querySqliteText(connection, "PRAGMA integrity_check") == "ok", "damaged file");
    const SqliteStatement select = prepareSqlite(connection, "SELECT key, kind, value, checksum FROM entries");
    StoreEntries entries;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnBytes(select.get(), 0, true);
        const StoredRow row{sqlite3_column_int(select.get(), 1), readCell(select.get(), 2)};
        expect(sqlite3_column_int64(select.get(), 3) == rowChecksum(key, row), "damaged entry");
        auto value = decodeValue(row.kind, row.cell);
        expect(value.has_value(), "entry that does not hold a value of its kind");
        entries.emplace(std::move(key), std::move(*value));
    }
    // The loop also ends on an error; without this check, a read that broke off would pass for a
    // shorter store.
    checkSqlite(connection, result, "read entries");
    onDisk_ = entries;
    onDiskVersion_ = currentDataVersion(connection, dataVersion_.get());
    return entries;
}

void StoreDatabase::replaceAll(const StoreEntries& entries) {
    WriteTransaction transaction = writeTransaction();
    try {
        const bool unchanged = unchangedByOthers();
        // Runs before this transaction adds frames, so the frame count from the last commit still
        // holds if no one else has written.
        if (walHeadroom_) walHeadroom_->make(unchanged);
        if (unchanged && onDisk_) writeDifferences(entries);
        else rewriteEverything(entries);
        transaction.commit();
    } catch (const SqliteError&) {
        // writeDifferences alters the copy before the commit, so after a failure it may hold rows
        // that the rollback takes back.
        onDisk_.reset();
        throw;
    }
}

void StoreDatabase::eraseAll() {
    sqlite3* const connection = connection_.get();
    WriteTransaction transaction = writeTransaction();
    // Dropped before the delete and set again after the commit, so a throw in between leaves the
    // copy unknown and not wrong.
    onDisk_.reset();
    stepSqlite(connection, deleteAll_.get(), "delete entries");
    transaction.commit();
    onDisk_.emplace();
    onDiskVersion_ = currentDataVersion(connection, dataVersion_.get());
}

WriteTransaction StoreDatabase::writeTransaction() {
    return WriteTransaction{connection_.get(), begin_.get(), commit_.get()};
}

// Called inside the write transaction, when no other connection can commit.
bool StoreDatabase::unchangedByOthers() {
    // A connection's own commits do not change its data version, so onDiskVersion_ stays valid
    // from one save to the next.
    return currentDataVersion(connection_.get(), dataVersion_.get()) == onDiskVersion_;
}

// One ordered walk over both sets finds the rows that changed, are new or are
// gone, and brings the copy of the disk up to date; the rest are left alone.
void StoreDatabase::writeDifferences(const StoreEntries& entries) {
    // With a, b, d on disk and a, c, d to save, where d has a new value, b is gone and c and d are
    // changed. Two changes out of three give 8 against 9 below, so b is deleted, c and d are put,
    // and a is not touched.
    StoreEntries& disk = *onDisk_;
    std::vector<const StoreEntry*> changed;
    std::vector<StoreEntries::iterator> gone;
    auto stored = disk.begin();
    for (const auto& entry : entries) {
        while (stored != disk.end() && stored->first < entry.first) gone.push_back(stored++);
        if (stored != disk.end() && stored->first == entry.first) {
            if (!identicalValues(stored->second, entry.second)) {
                changed.push_back(&entry);
                stored->second = entry.second;
            }
            ++stored;
        } else {
            changed.push_back(&entry);
            // The new key belongs just before stored, so the hint spares a search, and inserting
            // into a map leaves the iterators in gone valid.
            disk.emplace_hint(stored, entry);
        }
    }
    for (; stored != disk.end(); ++stored) gone.push_back(stored);
    // Emptying the table and filling it in key order costs less than changing most rows in place.
    if (changed.size() * 4 >= entries.size() * 3) {
        // Three changed rows of four come here (12 >= 12), two of four do not (8 < 12). An empty
        // set comes here too (0 >= 0) and just empties the table.
        fillEmptiedTable(entries);
    } else {
        for (const auto row : gone) deleteRow(row->first);
        rows_.put(changed);
    }
    // Erased last, because the deletes above read their keys from these nodes.
    for (const auto row : gone) disk.erase(row);
}

void StoreDatabase::rewriteEverything(const StoreEntries& entries) {
    fillEmptiedTable(entries);
    onDisk_ = entries;
    // Read inside the transaction, so the version belongs to the same state as the copy.
    onDiskVersion_ = currentDataVersion(connection_.get(), dataVersion_.get());
}

void StoreDatabase::fillEmptiedTable(const StoreEntries& entries) {
    stepSqlite(connection_.get(), deleteAll_.get(), "delete entries");
    std::vector<const StoreEntry*> all;
    all.reserve(entries.size());
    // The map's byte order is also the order of the table's primary key.
    for (const auto& entry : entries) all.push_back(&entry);
    rows_.put(all);
}

void StoreDatabase::deleteRow(const std::string& key) {
    bindKey(connection_.get(), delete_.get(), key);
    stepSqlite(connection_.get(), delete_.get(), "delete entry");
}

}  // namespace tessera
