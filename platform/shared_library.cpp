#include "platform/shared_library.h"

#include <dlfcn.h>

namespace tessera {
namespace {

std::string lastError() {
    const char* const error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

void* openSharedLibrary(const char* file, std::string& error) {
    // Each function bound when first called, as for the program's own libraries:
    // SDL_image brings some sixty others, most of whose functions are never called.
    void* const library = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    if (!library) error = lastError();
    return library;
}

void* sharedLibrarySymbol(void* library, const char* name, std::string& error) {
    dlerror();
    void* const symbol = dlsym(library, name);
    if (!symbol) error = lastError();
    return symbol;
}

}  // namespace tessera
