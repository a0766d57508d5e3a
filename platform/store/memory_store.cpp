/*
 * Plays the disk with a second map, so flushes and failures can be tested without files.
 */
#include "platform/store/memory_store.h"

#include <utility>

namespace tessera {

// Adopts from the member, since the parameter has already been moved from.
MemoryStore::MemoryStore(StoreEntries onDisk) : onDisk_(std::move(onDisk)) { adopt(onDisk_); }

void MemoryStore::failNextFlush(std::string message) { nextFlushFailure_ = std::move(message); }

StoreResult MemoryStore::writeToDisk(const StoreEntries& entries) {
    // Failed flushes count too.
    ++flushCount_;
    if (nextFlushFailure_) {
        auto failure = StoreResult::failure(std::move(*nextFlushFailure_));
        // Cleared so that just one flush fails.
        nextFlushFailure_.reset();
        return failure;
    }
    onDisk_ = entries;
    return StoreResult::success();
}

StoreResult MemoryStore::eraseDisk() {
    onDisk_.clear();
    return StoreResult::success();
}

}  // namespace tessera
