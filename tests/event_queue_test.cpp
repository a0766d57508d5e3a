/*
 * Checks that one delivery runs only the callbacks already queued when it began: a callback posted
 * by another waits for the next delivery, so posting cannot prolong the current one.
 */
#include "platform/event_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

TEST(EventQueue, DeliversInArrivalOrderAndDefersEventsPostedWhileDelivering) {
    EventQueue queue;
    std::vector<int> seen;
    queue.post([&] { seen.push_back(1); });
    queue.post([&] {
        seen.push_back(2);
        queue.post([&] { seen.push_back(3); });
    });
    queue.deliver();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue.empty());
    queue.deliver();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace tessera
