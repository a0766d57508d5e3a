#pragma once

#include "platform/symbol.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The clip library: every authored symbol, read from JSON files. Read-only once
// loaded, so several games may share one.
class Library {
public:
    const Symbol* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    const std::map<std::string, Symbol, std::less<>>& symbols() const { return symbols_; }
    std::size_t size() const { return symbols_.size(); }

    // Folder that picture paths are relative to.
    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
    std::filesystem::path picturePath(const std::string& relative) const { return assetsRoot_ / relative; }

    void setAssetsRoot(std::filesystem::path root) { assetsRoot_ = std::move(root); }
    // Returns false when a symbol of that name is already there.
    bool add(Symbol symbol);

private:
    std::map<std::string, Symbol, std::less<>> symbols_;
    std::filesystem::path assetsRoot_;
};

struct LibraryLoad {
    Library library;
    std::vector<std::string> errors;  // "FILE: symbol NAME: field PATH: what is wrong"
    bool ok() const { return errors.empty(); }
};

// Reads every *.json under assetsDir/library (sorted by name) and checks the
// whole: fields and their kinds, frame numbers and spans, colours, picture paths
// that stay inside the assets folder, child symbols that exist, and no symbol
// that holds itself.
LibraryLoad loadLibrary(const std::filesystem::path& assetsDir);

// One file's text, for tests and tools; `file` names it in messages.
void loadLibraryText(std::string_view text, const std::string& file, LibraryLoad& into);
// The checks that need every file: child symbols exist, no cycles.
void checkLibraryLinks(LibraryLoad& load);

}  // namespace tessera
