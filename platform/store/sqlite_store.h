#pragma once

#include "platform/store/cached_store.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

class StoreDatabase;

// The store as one SQLite file, <directory>/<name>.db. Each flush writes the
// whole set of entries in one transaction that is on disk when it returns.
// A file that cannot be read as a store is kept aside under a new name and
// the store starts empty; a failed flush leaves the file as it was.
class SqliteStore final : public CachedStore {
public:
    // The name is a plain file name: letters, digits, '-' and '_'.
    SqliteStore(const std::filesystem::path& directory, std::string_view name);
    // Opens the store in the user's data directory.
    explicit SqliteStore(std::string_view name);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // What the file holds now, read back through the store's connection;
    // nothing while saving is off or when the file no longer reads whole.
    std::optional<StoreEntries> readDisk() const;
    bool savingOn() const override { return unavailable_.empty(); }

private:
    StoreResult writeToDisk(const StoreEntries& entries) override;
    StoreResult eraseDisk() override;

    void open();
    void openExisting();
    void keepAsideAndStartEmpty(const std::string& reason);
    void readWithSavingOff(const std::string& reason);
    void createFresh(const std::string& notice);
    void disable(std::string problem);

    std::filesystem::path file_;
    std::unique_ptr<StoreDatabase> database_;
    std::string unavailable_;
};

}  // namespace tessera
