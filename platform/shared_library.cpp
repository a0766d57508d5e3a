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
    void* const library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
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
