#pragma once

#include "platform/store/store_result.h"
#include "platform/store/store_value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The local key-value store the saved game lives in, opened by name.
// Reads and writes act on an in-memory copy; only flush() and clear() touch
// the disk, so a save costs one write to disk however many entries it sets.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<StoreValue> read(std::string_view key) const = 0;
    virtual void write(std::string key, StoreValue value) = 0;
    virtual bool holdsData() const = 0;
    virtual std::vector<std::string> keys() const = 0;

    // Writes every entry to disk; on failure the disk keeps what it had.
    virtual StoreResult flush() = 0;
    // Empties the store in memory and on disk.
    virtual StoreResult clear() = 0;
    // False when nothing can reach the disk (a read-only, full or unusable
    // folder): what it holds can be read, but no flush will keep it.
    virtual bool savingOn() const { return true; }
};

}  // namespace tessera
