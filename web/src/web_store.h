#pragma once

#include "platform/store/cached_store.h"

#include <string>

namespace tessera {

// The store in the browser's IndexedDB, one row per entry with the desktop's
// kind codes and row checksum. The page reads the rows before the game starts
// and writes each flush as one transaction, journalled in localStorage until
// it completes. A set with a damaged or foreign row is kept aside by the page
// and the store starts empty.
class WebStore final : public CachedStore {
public:
    WebStore();

private:
    StoreResult writeToDisk(const StoreEntries& entries) override;
    StoreResult eraseDisk() override;
};

// The rows as the page keeps them (JSON), and back; reading fails with the
// reason when a row is damaged or of a kind this game does not know.
std::string rowsToJson(const StoreEntries& entries);
std::optional<StoreEntries> rowsFromJson(const std::string& json, std::string& error);

}  // namespace tessera
