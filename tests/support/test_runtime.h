#pragma once

#include "platform/clip_registry.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/script/headless_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace tessera::testing {

// A library from one JSON text; the test fails if the text does not load.
inline Library libraryFrom(std::string_view json) {
    LibraryLoad load;
    loadLibraryText(json, "test.json", load);
    checkLibraryLinks(load);
    for (const auto& e : load.errors) ADD_FAILURE() << e;
    return std::move(load.library);
}

// A library, class bindings and a runtime, ready for a root to be shown.
struct TestRuntime {
    explicit TestRuntime(std::string_view json) : library(libraryFrom(json)) {}

    Runtime& runtime() {
        if (!runtime_) runtime_ = std::make_unique<Runtime>(library, registry);
        return *runtime_;
    }
    Clip& show(std::string_view symbol) { return runtime().showRoot(symbol); }
    HeadlessDriver driver() { return HeadlessDriver(runtime()); }
    Clip& at(std::string_view path) {
        Clip* clip = HeadlessDriver(runtime()).find(path);
        if (!clip) throw std::runtime_error("no clip at " + std::string(path));
        return *clip;
    }

    Library library;
    ClipRegistry registry;

private:
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace tessera::testing
