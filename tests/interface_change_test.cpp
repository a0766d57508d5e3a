/*
 * Checks that a network interface change reaches its handlers only through the event queue, when
 * the game thread delivers. The fixture feeds the watcher through a socket pair, which makes
 * changes easy to cause and to time. The last test uses the real route socket in a forked child
 * with its own network namespace and reports back through the exit code.
 */
#include "platform/network/linux_network_info.h"
#include "wait_until.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>

namespace tessera {
namespace {

using testing::waitUntil;

// A datagram pair stands in for the route socket: a write on one end is a
// change the watcher sees on the other.
class InjectedChanges : public ::testing::Test {
protected:
    void SetUp() override {
        std::array<int, 2> ends{};
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, ends.data()), 0);
        trigger_.reset(ends[1]);
        // The service takes over ends[0] and the fixture keeps ends[1]; the two ends share no
        // owner, so each descriptor is closed once.
        network_ = std::make_unique<LinuxNetworkInfo>(queue_, UniqueFd(ends[0]));
        network_->onChange([this] { ++changes_; });
    }

    void announce() const { ASSERT_EQ(::send(trigger_.get(), "x", 1, 0), 1); }
    // The event does not have to be in the queue when send() returns, so tests wait here before
    // they deliver or look at the count.
    bool waitForQueuedEvent() const {
        return waitUntil([this] { return !queue_.empty(); });
    }

    // Members are destroyed in reverse order, so the service goes before the queue it was given.
    EventQueue queue_;
    UniqueFd trigger_;
    std::unique_ptr<LinuxNetworkInfo> network_;
    int changes_ = 0;
};

TEST_F(InjectedChanges, ReachHandlersOnlyWhenTheGameThreadDelivers) {
    announce();
    ASSERT_TRUE(waitForQueuedEvent());
    EXPECT_EQ(changes_, 0);
    queue_.deliver();
    EXPECT_EQ(changes_, 1);
}

TEST_F(InjectedChanges, BurstWaitingInTheQueueIsOneChangeAndLaterOnesCountAgain) {
    announce();
    announce();
    announce();
    ASSERT_TRUE(waitForQueuedEvent());
    queue_.deliver();
    // Three announcements before one delivery make one call; the fourth, sent after that delivery,
    // must queue a new event and bring the count to 2.
    EXPECT_EQ(changes_, 1);
    announce();
    ASSERT_TRUE(waitForQueuedEvent());
    queue_.deliver();
    EXPECT_EQ(changes_, 2);
}

TEST_F(InjectedChanges, EventDeliveredAfterTheServiceIsGoneDoesNothing) {
    announce();
    ASSERT_TRUE(waitForQueuedEvent());
    // The event is already queued when the service goes, so delivering it must not reach for the
    // destroyed service or its handlers.
    network_.reset();
    queue_.deliver();
    EXPECT_EQ(changes_, 0);
}

// Exit codes of the child that runs the real route socket test.
enum RouteCheck {
    kPassed = 0,
    kNoNamespace = 77,
    kNoLoopbackSwitch = 3,
    kNoEvent = 4,
    kRanEarly = 5,
    kNotDelivered = 6
};

bool bringLoopbackUp() {
    const UniqueFd control(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ifreq request{};
    // The request starts zeroed and at most IFNAMSIZ - 1 bytes are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    if (!control.valid() || ::ioctl(control.get(), SIOCGIFFLAGS, &request) != 0) return false;
    // The flags just read are kept and IFF_UP is added, because the set call writes the whole
    // field. The cast is there because | widens the short to int.
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    return ::ioctl(control.get(), SIOCSIFFLAGS, &request) == 0;
}

// Runs in a child of its own network namespace, so switching its loopback on
// is a real interface change that touches nothing else on the machine.
RouteCheck watchLoopbackComingUp() {
    // Must come before the service is made: a socket belongs to the namespace it was opened in,
    // and one opened earlier would watch the machine's own interfaces.
    if (::unshare(CLONE_NEWNET) != 0) return kNoNamespace;
    EventQueue queue;
    LinuxNetworkInfo network(queue);
    bool changed = false;
    network.onChange([&] { changed = true; });
    if (!bringLoopbackUp()) return kNoLoopbackSwitch;
    if (!waitUntil([&] { return !queue.empty(); })) return kNoEvent;
    // The event is queued but not delivered yet, so a handler that has run by now ran outside
    // deliver().
    if (changed) return kRanEarly;
    queue.deliver();
    return changed ? kPassed : kNotDelivered;
}

TEST(RouteNotifications, InterfaceSwitchedOnReachesTheGameThreadThroughTheQueue) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit() leaves without the exit handlers and buffered output copied from the parent, and
    // keeps the child from running on into the remaining tests.
    if (child == 0) ::_exit(watchLoopbackComingUp());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so that fails here first.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) {
        GTEST_SKIP() << "needs a network namespace of its own (root or user namespaces) to change an interface";
    }
    EXPECT_EQ(WEXITSTATUS(status), kPassed);
}

}  // namespace
}  // namespace tessera
