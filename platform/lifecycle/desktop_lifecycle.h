#pragma once

#include "platform/lifecycle/lifecycle.h"

#include <functional>
#include <optional>
#include <string>

namespace tessera {

// The desktop frontend raises the events from SDL window and key events;
// keep-awake holds off the screen saver; an exit request sets a flag that the
// frontend's loop reads.
class DesktopLifecycle final : public Lifecycle {
public:
    // architectureOverride replaces the machine's architecture (the app's --arch).
    explicit DesktopLifecycle(std::optional<std::string> architectureOverride = std::nullopt);

    using Lifecycle::raiseActivate;
    using Lifecycle::raiseDeactivate;
    using Lifecycle::raiseExiting;
    using Lifecycle::raiseKeyDown;
    using Lifecycle::raiseLaunch;

    // Only takes effect on the screen saver while SDL video is running;
    // otherwise the mode is only remembered.
    void setKeepAwake(bool on) override;
    bool keepAwake() const override { return keepAwake_; }

    void requestExit() override;
    bool exitRequested() const { return exitRequested_; }
    // Called on every exit request, after the flag is set.
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

    std::string architecture() const override { return architecture_; }

private:
    std::string architecture_;
    bool keepAwake_ = false;
    bool exitRequested_ = false;
    std::function<void()> exitHandler_;
};

}  // namespace tessera
