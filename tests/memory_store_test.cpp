/*
 * Checks that the in-memory store keeps two states apart: the values written so far, and the copy
 * that the last successful flush put on its simulated disk. The tests look at onDisk() or build a
 * second store from it, as a restart would.
 */
#include "platform/store/memory_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using store_test::everyKind;
using store_test::sameEntries;
using store_test::writeAll;

TEST(MemoryStore, KeepsWhatWasFlushedForARestartAndOnlyThat) {
    MemoryStore store;
    writeAll(store, everyKind());
    ASSERT_TRUE(store.flush());
    // Written after the flush, so it exists in memory only and must be absent after the restart.
    store.write("lastFrame", std::int32_t{6});

    MemoryStore restarted{store.onDisk()};
    EXPECT_TRUE(sameEntries(store_test::contentsOf(restarted), everyKind()));
    EXPECT_FALSE(restarted.read("lastFrame").has_value());
}

TEST(MemoryStore, FailsOnlyTheNextFlushAndKeepsTheDiskAsItWas) {
    MemoryStore store;
    store.write("score", std::int32_t{70});
    ASSERT_TRUE(store.flush());

    store.write("score", std::int32_t{140});
    store.failNextFlush("disk full");
    const StoreResult failed = store.flush();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.message(), "disk full");
    // The refused flush leaves the earlier 70 in place, not the new 140.
    EXPECT_EQ(store.onDisk().at("score"), StoreValue{std::int32_t{70}});

    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.onDisk().at("score"), StoreValue{std::int32_t{140}});
    // Failed attempts count as well: 70 saved, 140 refused, 140 saved makes three.
    EXPECT_EQ(store.flushCount(), 3);
}

TEST(MemoryStore, ClearEmptiesMemoryAndDiskWithoutCountingAsAFlush) {
    MemoryStore store;
    store.write("once", false);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.clear());
    EXPECT_FALSE(store.holdsData());
    EXPECT_TRUE(store.onDisk().empty());
    EXPECT_EQ(store.flushCount(), 1);
}

}  // namespace
}  // namespace tessera
