/*
 * Keeps a map from symbol names to factories and looks there whenever a clip is made, falling back
 * to a plain Clip for an unbound name.
 */
#include "platform/clip_registry.h"

#include "platform/library.h"

namespace tessera {

// Binding a name a second time replaces its earlier factory.
void ClipRegistry::bind(const std::string& symbolName, Factory factory) { factories_[symbolName] = std::move(factory); }

bool ClipRegistry::bound(std::string_view symbolName) const { return factories_.find(symbolName) != factories_.end(); }

ClipPtr ClipRegistry::make(const ClipInit& init) const {
    // The symbol pointer is followed unchecked, so it must not be null.
    const auto found = factories_.find(init.symbol->name);
    if (found == factories_.end()) return std::make_shared<Clip>(init);
    return found->second(init);
}

std::vector<std::string> ClipRegistry::missingFrom(const Library& library) const {
    std::vector<std::string> missing;
    for (const auto& [name, factory] : factories_) {
        if (!library.contains(name))
            missing.push_back("code is bound to symbol \"" + name + "\", which the library lacks");
    }
    return missing;
}

}  // namespace tessera
