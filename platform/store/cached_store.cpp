/*
 * Serves reads and writes from one ordered map and passes the whole map to the subclass on flush,
 * so no record of changed keys is kept.
 */
#include "platform/store/cached_store.h"

#include <utility>

namespace tessera {

std::optional<StoreValue> CachedStore::read(std::string_view key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

void CachedStore::write(std::string key, StoreValue value) {
    // One search serves both cases: it gives the key's entry or the place to insert it.
    const auto at = entries_.lower_bound(key);
    if (at != entries_.end() && at->first == key) at->second = std::move(value);
    else entries_.emplace_hint(at, std::move(key), std::move(value));
}

bool CachedStore::holdsData() const { return !entries_.empty(); }

std::vector<std::string> CachedStore::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [key, value] : entries_) names.push_back(key);
    return names;
}

StoreResult CachedStore::flush() { return writeToDisk(entries_); }

StoreResult CachedStore::clear() {
    // Memory is emptied first, and stays empty even if erasing the disk fails.
    entries_.clear();
    return eraseDisk();
}

void CachedStore::adopt(StoreEntries loaded) { entries_ = std::move(loaded); }

}  // namespace tessera
