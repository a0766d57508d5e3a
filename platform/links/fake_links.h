#pragma once

#include "platform/links/link_opener.h"

#include <string>
#include <vector>

namespace tessera {

// Records every URL the game asks to open, refused ones included.
class FakeLinks final : public LinkOpener {
public:
    void open(const std::string& url) override {
        opened_.push_back(url);
        if (failing_) reportFailure();
    }
    // Every link fails to open from now on, as with no browser installed.
    void setFailing(bool failing) { failing_ = failing; }
    const std::vector<std::string>& opened() const { return opened_; }
    // The URLs opened since the last call.
    std::vector<std::string> takeOpened() {
        std::vector<std::string> since(opened_.begin() + static_cast<std::ptrdiff_t>(taken_), opened_.end());
        taken_ = opened_.size();
        return since;
    }

private:
    std::vector<std::string> opened_;
    std::size_t taken_ = 0;
    bool failing_ = false;
};

}  // namespace tessera
