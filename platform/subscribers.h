#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tessera {

// The handlers of one platform event, run in the order they subscribed.
template <typename... Args>
class Subscribers {
public:
    using Handler = std::function<void(const Args&...)>;

    void add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }

    // Runs over a copy, so a handler may subscribe another one; that one
    // hears the next event, not this one.
    void notify(const Args&... args) const {
        const auto current = handlers_;
        for (const auto& handler : current) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace tessera
