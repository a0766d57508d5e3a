#pragma once

#include "platform/store/key_value_store.h"

namespace tessera {

// The in-memory copy shared by every store; subclasses only say how the
// whole set of entries reaches the disk and how the disk is emptied.
class CachedStore : public KeyValueStore {
public:
    std::optional<StoreValue> read(std::string_view key) const override;
    void write(std::string key, StoreValue value) override;
    bool holdsData() const override;
    std::vector<std::string> keys() const override;

    StoreResult flush() override;
    StoreResult clear() override;

protected:
    void adopt(StoreEntries loaded);

private:
    virtual StoreResult writeToDisk(const StoreEntries& entries) = 0;
    virtual StoreResult eraseDisk() = 0;

    StoreEntries entries_;
};

}  // namespace tessera
