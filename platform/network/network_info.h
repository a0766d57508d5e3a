#pragma once

#include "platform/subscribers.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct NetworkInterface {
    std::string name;
    bool active = false;

    friend bool operator==(const NetworkInterface&, const NetworkInterface&) = default;
};

using InterfaceList = std::vector<NetworkInterface>;

// The machine's network interfaces (loopback left out) and an event for every
// change among them.
class NetworkInfo {
public:
    using ChangeHandler = std::function<void()>;

    virtual ~NetworkInfo() = default;

    // std::nullopt when the platform offers no network information at all,
    // which is not the same as a list without interfaces.
    virtual std::optional<InterfaceList> interfaces() const = 0;

    // Handlers run on the game thread, between steps of the clock.
    void onChange(ChangeHandler handler) { changeHandlers_.add(std::move(handler)); }

protected:
    void announceChange() const { changeHandlers_.notify(); }

private:
    Subscribers<> changeHandlers_;
};

}  // namespace tessera
