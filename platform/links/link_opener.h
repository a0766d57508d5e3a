#pragma once

#include <functional>
#include <string>

namespace tessera {

// Opens a URL in a new browser window, outside the game.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    virtual void open(const std::string& url) = 0;

    // Told when a link could not be opened (no program to open it with).
    void onFailure(std::function<void()> handler) { failed_ = std::move(handler); }

protected:
    void reportFailure() const {
        if (failed_) failed_();
    }

private:
    std::function<void()> failed_;
};

}  // namespace tessera
