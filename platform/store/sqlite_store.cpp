/*
 * Ties the base store's reads and writes to one database file and turns SQLite's errors into
 * results or into a state where saving is off. The constructor opens the file once: an existing
 * store is read and handed over through adopt, an unreadable one is moved aside for an empty one,
 * and a missing one is created. Opening ends with either database_ set or a reason in
 * unavailable_, and later writes go by that pair. Writes then pass through attempt, which reports
 * the reason or runs the operation.
 */
#include "platform/store/sqlite_store.h"

#include "platform/log.h"
#include "platform/store/bad_file_keeper.h"
#include "platform/store/store_database.h"
#include "platform/store/user_data_dir.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace tessera {
namespace {

// Dots and separators are refused, so a name cannot lead out of the directory: "slot-1" passes,
// while "a/b", ".." and the empty name do not.
bool isPlainName(std::string_view name) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    return !name.empty() && std::all_of(name.begin(), name.end(), allowed);
}

// A bad name throws out of the constructor, unlike disk trouble, which turns saving off and lets
// the object live.
std::filesystem::path storeFile(const std::filesystem::path& directory, std::string_view name) {
    if (!isPlainName(name)) throw std::invalid_argument("store name must be a plain file name: " + std::string{name});
    return directory / (std::string{name} + ".db");
}

// Catches SqliteError alone; other exceptions, such as a lack of memory, pass through to the
// caller.
template <class Operation>
StoreResult attempt(StoreDatabase* database, const std::string& unavailable, Operation operation) {
    if (database == nullptr) return StoreResult::failure(unavailable);
    try {
        operation(*database);
        return StoreResult::success();
    } catch (const SqliteError& error) {
        return StoreResult::failure(error.what());
    }
}

// SQLite would take a directory or a device beside the store for its log and
// fail on every open; moving the store aside over it would lose a good game.
std::optional<std::filesystem::path> oddCompanion(const std::filesystem::path& file) {
    for (const auto& companion : {walFileOf(file), shmFileOf(file)}) {
        std::error_code error;
        // is_regular_file answers false when the status cannot be read, so such a companion counts
        // as odd too.
        if (pathExists(companion) && !std::filesystem::is_regular_file(companion, error)) return companion;
    }
    return std::nullopt;
}

// A folder that takes no new bytes (full, read-only, not ours to write): then a
// store that will not open is the disk's fault, not the file's.
bool folderTakesWrites(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".tessera-write-probe";
    bool written = false;
    {
        std::ofstream out(probe, std::ios::binary);
        out << 'x';
        // One byte stays in the stream's buffer; without the flush a full disk would show only at
        // closing, after the state has been read.
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return written;
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& directory, std::string_view name)
    : file_(storeFile(directory, name)) {
    open();
}

SqliteStore::SqliteStore(std::string_view name) : SqliteStore(userDataDirectory(), name) {}

// Defined here because deleting a StoreDatabase needs its full type, which the header only
// declares.
SqliteStore::~SqliteStore() = default;

StoreResult SqliteStore::writeToDisk(const StoreEntries& entries) {
    return attempt(database_.get(), unavailable_, [&](StoreDatabase& database) { database.replaceAll(entries); });
}

StoreResult SqliteStore::eraseDisk() {
    return attempt(database_.get(), unavailable_, [](StoreDatabase& database) { database.eraseAll(); });
}

// An empty store gives an empty map, not nullopt. Reading also refreshes the database's own copy
// of the disk, which the next write compares against.
std::optional<StoreEntries> SqliteStore::readDisk() const {
    if (database_ == nullptr) return std::nullopt;
    try {
        return database_->readAll();
    } catch (const SqliteError&) {
        return std::nullopt;
    }
}

void SqliteStore::open() {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        return disable("cannot create the data directory " + file_.parent_path().string() + ": " + error.message());
    if (const auto odd = oddCompanion(file_)) return disable(odd->string() + " is not a regular file");
    if (pathExists(file_)) return openExisting();
    // SQLite pairs a log with a store by file name, so a leftover log is moved away before a new
    // store takes that name.
    if (pathExists(walFileOf(file_))) return keepAsideAndStartEmpty("a write-ahead log without its store");
    createFresh({});
}

void SqliteStore::openExisting() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error)) return disable(file_.string() + " is not a regular file");
    try {
        auto database = std::make_unique<StoreDatabase>(file_, StoreDatabase::Mode::openExisting);
        adopt(database->readAll());
        // Set after the contents have been read whole. If reading throws, the local connection is
        // closed before the handler starts to move the file.
        database_ = std::move(database);
    } catch (const SqliteError& failure) {
        keepAsideAndStartEmpty(failure.what());
    }
}

void SqliteStore::keepAsideAndStartEmpty(const std::string& reason) {
    if (!folderTakesWrites(file_.parent_path())) return readWithSavingOff(reason);
    const std::string problem = "cannot read the saved data in " + file_.string() + " (" + reason + ")";
    const auto kept = keepBadFileAside(file_);
    // With the bad file still in place, a new store cannot take its name.
    if (!kept) return disable(problem + " nor move it aside");
    createFresh(problem + "; kept it as " + kept->filename().string() + " and started empty");
}

// The saved game stays where it is and can still be continued; nothing is written.
void SqliteStore::readWithSavingOff(const std::string& reason) {
    try {
        // The temporary connection closes at the end of this statement. If this read fails too,
        // nothing is adopted and saving is turned off just the same.
        adopt(StoreDatabase(file_, StoreDatabase::Mode::readOnly).readAll());
    } catch (const SqliteError&) {}
    disable("cannot write in " + file_.parent_path().string() + " (" + reason + ")");
}

void SqliteStore::createFresh(const std::string& notice) {
    try {
        database_ = std::make_unique<StoreDatabase>(file_, StoreDatabase::Mode::createNew);
        // Logged once the new file exists; if creation fails, the notice is joined to that problem
        // and disable logs both in one line.
        if (!notice.empty()) logLine(notice);
    } catch (const SqliteError& failure) {
        const std::string problem = "cannot create " + file_.string() + " (" + failure.what() + ")";
        disable(notice.empty() ? problem : notice + "; " + problem);
    }
}

void SqliteStore::disable(std::string problem) {
    // The line is built before problem is moved from. The text must not be empty, since savingOn
    // takes an empty unavailable_ to mean that saving works.
    logLine(problem + "; saving is off");
    unavailable_ = std::move(problem);
}

}  // namespace tessera
