#pragma once

#include "platform/log.h"

#include <optional>
#include <string>

namespace tessera {

// A shared library opened by name for the rest of the run, with its symbols
// looked up by name; null, with the reason in `error`, when that fails.
void* openSharedLibrary(const char* file, std::string& error);
void* sharedLibrarySymbol(void* library, const char* name, std::string& error);

// Looks up each function of a table in turn; stops at the first one missing.
struct SymbolBinder {
    void* library;
    std::string& error;
    bool bound = true;

    template <class Function>
    void operator()(const char* name, Function& out) {
        if (!bound) return;
        void* const symbol = sharedLibrarySymbol(library, name, error);
        bound = symbol != nullptr;
        out = reinterpret_cast<Function>(symbol);
    }
};

// A table of function pointers (a struct whose bindEach(bind) calls
// bind("name", member) for each) filled from the library of that file; none,
// logged, when the file or any of the functions is missing.
template <class Functions>
std::optional<Functions> openFunctions(const char* file) {
    std::string error;
    if (void* const library = openSharedLibrary(file, error)) {
        Functions functions;
        SymbolBinder bind{library, error};
        functions.bindEach(bind);
        if (bind.bound) return functions;
    }
    logLine(std::string("cannot load ") + file + " (" + error + "); what it draws or plays is off");
    return std::nullopt;
}

}  // namespace tessera
