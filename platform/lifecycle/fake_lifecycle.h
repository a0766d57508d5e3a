/*
 * Stands in for a real platform by holding plain values in memory: setters and requests only
 * change fields, getters read them back, and events reach subscribers through the base class's
 * raise methods.
 */
#pragma once

#include "platform/lifecycle/lifecycle.h"

#include <string>
#include <utility>

namespace tessera {

// Driven by tests: they raise the events and read back keep-awake and exits.
class FakeLifecycle final : public Lifecycle {
public:
    explicit FakeLifecycle(std::string architecture = "ARM") : architecture_(std::move(architecture)) {}

    using Lifecycle::raiseActivate;
    using Lifecycle::raiseDeactivate;
    using Lifecycle::raiseExiting;
    using Lifecycle::raiseKeyDown;
    using Lifecycle::raiseLaunch;

    void setKeepAwake(bool on) override { keepAwake_ = on; }
    bool keepAwake() const override { return keepAwake_; }

    // Counts instead of setting a flag, so two requests read back as 2.
    void requestExit() override { ++exitRequests_; }
    int exitRequests() const { return exitRequests_; }

    // Replaces the value given at construction; later architecture() calls return it unmapped.
    void setArchitecture(std::string architecture) { architecture_ = std::move(architecture); }
    std::string architecture() const override { return architecture_; }

private:
    std::string architecture_;
    bool keepAwake_ = false;
    int exitRequests_ = 0;
};

}  // namespace tessera
