#pragma once

#include <string>

namespace tessera {

// Opens a URL in a new browser window, outside the game.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    virtual void open(const std::string& url) = 0;
};

}  // namespace tessera
