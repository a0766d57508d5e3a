/*
 * Checks how raw interface entries become a list with one item per interface, how the fake network
 * hands out such lists, and what the Linux reader returns. The parser cases are fixed tables and
 * do not depend on the machine. The last test reads the real system, so it asserts only that a
 * list comes back and that loopback is not in it.
 */
#include "platform/network/fake_network.h"
#include "platform/network/interface_entries.h"
#include "platform/network/linux_network_info.h"

#include <gtest/gtest.h>

#include <net/if.h>
#include <ostream>

#include <algorithm>
#include <vector>

namespace tessera {
namespace {

// An interface counts as active only with both flags set; the cases with just one of them expect
// false.
constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;

struct ParserCase {
    const char* name;
    std::vector<RawInterfaceEntry> entries;
    InterfaceList expected;

    friend void PrintTo(const ParserCase& self, std::ostream* out) { *out << '"' << self.name << '"'; }
};

class InterfaceParser : public ::testing::TestWithParam<ParserCase> {};

TEST_P(InterfaceParser, MakesOneEntryPerInterface) {
    EXPECT_EQ(interfacesFromEntries(GetParam().entries), GetParam().expected);
}

// Repeated names merge into one item in order of first appearance: eth0, wlan0, eth0, wlan0 gives
// eth0, then wlan0. One active entry is enough, so eth0 seen first as up only and then as up and
// running ends up active.
INSTANTIATE_TEST_SUITE_P(
    Entries, InterfaceParser,
    ::testing::Values(
        ParserCase{"Empty", {}, {}},
        ParserCase{"LoopbackDropped", {{"lo", kUpRunning | IFF_LOOPBACK}, {"eth0", kUpRunning}}, {{"eth0", true}}},
        ParserCase{"UpButNotRunningIsInactive", {{"wlan0", IFF_UP}}, {{"wlan0", false}}},
        ParserCase{"RunningButDownIsInactive", {{"wlan0", IFF_RUNNING}}, {{"wlan0", false}}},
        ParserCase{"OneEntryPerAddressMerged",
                   {{"eth0", kUpRunning}, {"wlan0", 0}, {"eth0", kUpRunning}, {"wlan0", 0}},
                   {{"eth0", true}, {"wlan0", false}}},
        ParserCase{"ActiveIfAnyEntrySaysSo", {{"eth0", IFF_UP}, {"eth0", kUpRunning}}, {{"eth0", true}}},
        ParserCase{"OnlyLoopbackLeavesNothing", {{"lo", kUpRunning | IFF_LOOPBACK}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FakeNetwork, TellsAnEmptyListFromNoInformation) {
    FakeNetwork network;
    ASSERT_TRUE(network.interfaces().has_value());
    EXPECT_TRUE(network.interfaces()->empty());
    // nullopt stands for no information, while an empty list is a real answer that says there are
    // no interfaces. Callers have to check before they use the list.
    network.setInterfaces(std::nullopt);
    EXPECT_FALSE(network.interfaces().has_value());
}

TEST(FakeNetwork, AnnouncedChangeReachesEveryHandlerWithTheNewList) {
    FakeNetwork network(InterfaceList{{"wlan0", true}});
    std::vector<InterfaceList> seen;
    // The handler asks the network for its list when it is called, so the new list must be set
    // before the change is announced.
    network.onChange([&] { seen.push_back(network.interfaces().value_or(InterfaceList{})); });
    network.onChange([&] { seen.push_back({}); });
    network.setInterfaces(InterfaceList{{"wlan0", false}});
    network.announceChange();
    // Two items show that announceChange alone calls the handlers, in the order they were added.
    // Had setInterfaces called them as well, there would be four.
    EXPECT_EQ(seen, (std::vector<InterfaceList>{{{"wlan0", false}}, {}}));
}

TEST(LinuxNetworkInfo, ListsThisMachineWithoutLoopback) {
    EventQueue queue;
    const LinuxNetworkInfo network(queue);
    const auto interfaces = network.interfaces();
    ASSERT_TRUE(interfaces.has_value());
    EXPECT_EQ(std::ranges::count(*interfaces, "lo", &NetworkInterface::name), 0);
}

}  // namespace
}  // namespace tessera
