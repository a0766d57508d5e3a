/*
 * Tests the naming of processor families and two lifecycle classes, one for the desktop and one
 * that records requests. The lifecycle tests follow one pattern: subscribe handlers that write to
 * local variables, raise events or make requests by hand, then look at what was recorded. No
 * window or real system event is involved.
 */
#include "platform/lifecycle/architecture.h"
#include "platform/lifecycle/desktop_lifecycle.h"
#include "platform/lifecycle/fake_lifecycle.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace tessera {
namespace {

struct MachineCase {
    const char* machine;
    const char* architecture;

    // GoogleTest finds this by argument-dependent lookup. Without it a case would print as raw
    // bytes, and those hold pointers that can change from run to run.
    friend void PrintTo(const MachineCase& self, std::ostream* out) { *out << '"' << self.machine << '"'; }
};

class ArchitectureMapping : public ::testing::TestWithParam<MachineCase> {};

TEST_P(ArchitectureMapping, NamesTheProcessorFamily) {
    EXPECT_EQ(architectureFromMachine(GetParam().machine), GetParam().architecture);
}

// Different spellings fall into one family, so amd64 gives x86_64 and i686 gives x86, while
// riscv64 comes back as itself and an empty name gives "unknown".
INSTANTIATE_TEST_SUITE_P(Machines, ArchitectureMapping,
                         ::testing::Values(MachineCase{"aarch64", "ARM"}, MachineCase{"aarch64_be", "ARM"},
                                           MachineCase{"arm64", "ARM"}, MachineCase{"armv7l", "ARM"},
                                           MachineCase{"armv6l", "ARM"}, MachineCase{"x86_64", "x86_64"},
                                           MachineCase{"amd64", "x86_64"}, MachineCase{"i686", "x86"},
                                           MachineCase{"i386", "x86"}, MachineCase{"ppc64le", "PowerPC"},
                                           MachineCase{"riscv64", "riscv64"}, MachineCase{"", "unknown"}));

TEST(DesktopLifecycle, ArchitectureIsTheMachinesUnlessOverridden) {
    // The expected value is worked out from the running machine, so the check holds on any host.
    EXPECT_EQ(DesktopLifecycle().architecture(), architectureFromMachine(machineName()));
    EXPECT_EQ(DesktopLifecycle("ARM").architecture(), "ARM");
}

TEST(DesktopLifecycle, KeepAwakeIsRememberedWithoutVideo) {
    DesktopLifecycle lifecycle;
    EXPECT_FALSE(lifecycle.keepAwake());
    lifecycle.setKeepAwake(true);
    EXPECT_TRUE(lifecycle.keepAwake());
    lifecycle.setKeepAwake(false);
    EXPECT_FALSE(lifecycle.keepAwake());
}

TEST(DesktopLifecycle, ExitRequestSetsTheFlagAndCallsTheHandler) {
    DesktopLifecycle lifecycle;
    int calls = 0;
    lifecycle.setExitHandler([&] { ++calls; });
    EXPECT_FALSE(lifecycle.exitRequested());
    lifecycle.requestExit();
    EXPECT_TRUE(lifecycle.exitRequested());
    EXPECT_EQ(calls, 1);
}

TEST(DesktopLifecycle, RaisedEventsReachTheirOwnSubscribersOnly) {
    DesktopLifecycle lifecycle;
    std::vector<std::string> seen;
    lifecycle.onActivate([&] { seen.push_back("activate"); });
    lifecycle.onDeactivate([&] { seen.push_back("deactivate"); });
    lifecycle.onLaunch([&] { seen.push_back("launch"); });
    // Code 97 is recorded as "key 97", while kBackKey is recognised by isBack() and recorded as
    // "back".
    lifecycle.onKeyDown(
        [&](const KeyDown& key) { seen.push_back(key.isBack() ? "back" : "key " + std::to_string(key.code)); });
    // Events are raised in a different order from the subscriptions, so the list shows which event
    // called which handler.
    lifecycle.raiseDeactivate();
    lifecycle.raiseKeyDown(97);
    lifecycle.raiseKeyDown(kBackKey);
    lifecycle.raiseActivate();
    lifecycle.raiseLaunch();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "key 97", "back", "activate", "launch"}));
}

TEST(FakeLifecycle, RecordsKeepAwakeAndExitRequests) {
    FakeLifecycle lifecycle("x86_64");
    EXPECT_EQ(lifecycle.architecture(), "x86_64");
    lifecycle.setKeepAwake(true);
    lifecycle.requestExit();
    lifecycle.requestExit();
    EXPECT_TRUE(lifecycle.keepAwake());
    // Requests are counted, not just flagged: two calls give 2.
    EXPECT_EQ(lifecycle.exitRequests(), 2);
}

TEST(FakeLifecycle, HandlerSubscribedDuringAnEventHearsOnlyTheNextOne) {
    FakeLifecycle lifecycle;
    int late = 0;
    // Each activation adds one more inner handler. The first raise adds one without calling it, so
    // `late` stays 0; the second calls that one and adds another, so `late` is 1, not 2.
    lifecycle.onActivate([&] { lifecycle.onActivate([&] { ++late; }); });
    lifecycle.raiseActivate();
    EXPECT_EQ(late, 0);
    lifecycle.raiseActivate();
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace tessera
