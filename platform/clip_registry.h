#pragma once

#include "platform/clip.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class Library;

// Binds authored symbol names to the C++ classes (or table rows) that give them
// behaviour. A symbol with no binding becomes a plain picture clip.
class ClipRegistry {
public:
    using Factory = std::function<ClipPtr(const ClipInit&)>;

    template <class T>
    void bind(const std::string& symbolName) {
        bind(symbolName, [](const ClipInit& init) { return std::make_shared<T>(init); });
    }
    void bind(const std::string& symbolName, Factory factory);
    bool bound(std::string_view symbolName) const;

    ClipPtr make(const ClipInit& init) const;

    // Bindings whose symbol the library lacks, one message each.
    std::vector<std::string> missingFrom(const Library& library) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace tessera
