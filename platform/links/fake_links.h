#pragma once

#include "platform/links/link_opener.h"

#include <string>
#include <vector>

namespace tessera {

// Records every URL the game asks to open, refused ones included.
class FakeLinks final : public LinkOpener {
public:
    void open(const std::string& url) override { opened_.push_back(url); }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace tessera
