#pragma once

#include "platform/network/network_info.h"

#include <utility>

namespace tessera {

// A scripted interface list; the test says when it changed.
class FakeNetwork final : public NetworkInfo {
public:
    FakeNetwork() = default;  // starts with an empty list
    explicit FakeNetwork(std::optional<InterfaceList> interfaces) : interfaces_(std::move(interfaces)) {}

    void setInterfaces(std::optional<InterfaceList> interfaces) { interfaces_ = std::move(interfaces); }
    std::optional<InterfaceList> interfaces() const override { return interfaces_; }

    // Runs the change handlers now, as the game thread's delivery would.
    using NetworkInfo::announceChange;

private:
    std::optional<InterfaceList> interfaces_ = InterfaceList{};
};

}  // namespace tessera
