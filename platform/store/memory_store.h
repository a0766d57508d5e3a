#pragma once

#include "platform/store/cached_store.h"

#include <optional>
#include <string>

namespace tessera {

// Test double: its "disk" is a second map, which a test can read or hand to a
// new MemoryStore to play a restart of the application.
class MemoryStore final : public CachedStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(StoreEntries onDisk);

    void failNextFlush(std::string message = "simulated write failure");
    int flushCount() const { return flushCount_; }
    const StoreEntries& onDisk() const { return onDisk_; }
    // As a store in a read-only folder: it says saving is off (its flushes still work).
    void reportSavingOff() { savingOff_ = true; }
    bool savingOn() const override { return !savingOff_; }

private:
    StoreResult writeToDisk(const StoreEntries& entries) override;
    StoreResult eraseDisk() override;

    StoreEntries onDisk_;
    std::optional<std::string> nextFlushFailure_;
    int flushCount_ = 0;
    bool savingOff_ = false;
};

}  // namespace tessera
