/*
 * Runs one typed suite against both the in-memory and the SQLite store, so the two must agree on
 * replacing values, reporting held data, listing keys and clearing.
 */
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessera {
namespace {

// The in-memory behaviour every store shares, run against each implementation.
template <class Store>
class KeyValueStoreContract : public ::testing::Test {
protected:
    // The else branch is discarded when Store is SqliteStore, which therefore needs no default
    // constructor here.
    std::unique_ptr<KeyValueStore> open() {
        if constexpr (std::is_same_v<Store, SqliteStore>) return std::make_unique<SqliteStore>(dir_.path(), "tessera");
        else return std::make_unique<Store>();
    }

private:
    // The fixture is destroyed after the test body, so the folder outlives the store, a local of
    // that body.
    store_test::TempDir dir_;
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(KeyValueStoreContract, Stores);

TYPED_TEST(KeyValueStoreContract, AWriteReplacesTheValueAndItsKind) {
    const auto store = this->open();
    EXPECT_FALSE(store->read("timeCnt").has_value());
    store->write("timeCnt", std::int32_t{300});
    // The second write changes the kind from int32 to double under the same key.
    store->write("timeCnt", 299.5);
    EXPECT_EQ(store->read("timeCnt"), StoreValue{299.5});
    EXPECT_EQ(store->keys(), std::vector<std::string>{"timeCnt"});
}

TYPED_TEST(KeyValueStoreContract, HoldsDataFromTheFirstWriteUntilAClear) {
    const auto store = this->open();
    EXPECT_FALSE(store->holdsData());
    store->write("lastFrame", std::int32_t{4});
    EXPECT_TRUE(store->holdsData());
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(store->holdsData());
    ASSERT_TRUE(store->clear());
    EXPECT_FALSE(store->holdsData());
    EXPECT_TRUE(store->keys().empty());
    EXPECT_FALSE(store->read("lastFrame").has_value());
}

TYPED_TEST(KeyValueStoreContract, ListsEveryKeyOnce) {
    const auto store = this->open();
    store_test::writeAll(*store, store_test::everyKind());
    // The sizes below match only if everyKind() already holds "text", making this write a
    // replacement.
    store->write("text", std::string{"07"});
    EXPECT_EQ(store->keys().size(), store_test::everyKind().size());
}

}  // namespace
}  // namespace tessera
