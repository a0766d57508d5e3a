#pragma once

#include "platform/subscribers.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tessera {

// Key codes are the frontend's own (SDL keycodes on the desktop), except the
// back key, which every frontend reports with this code. It lies outside the
// Unicode and SDL scancode ranges, so it never stands for another key.
using KeyCode = std::int32_t;
inline constexpr KeyCode kBackKey = 0x01000016;
// Escape, as SDL and ASCII number it.
inline constexpr KeyCode kEscapeKey = 27;

struct KeyDown {
    KeyCode code = 0;

    bool isBack() const { return code == kBackKey; }
};

// The application's life as the platform sees it: brought to the front, sent
// to the background, keys, launches, keep-awake and leaving. Events are raised
// on the game thread by whoever drives the platform (the frontend or a test).
class Lifecycle {
public:
    using Handler = std::function<void()>;
    using KeyHandler = std::function<void(const KeyDown&)>;

    virtual ~Lifecycle() = default;

    void onActivate(Handler handler) { activated_.add(std::move(handler)); }
    void onDeactivate(Handler handler) { deactivated_.add(std::move(handler)); }
    void onKeyDown(KeyHandler handler) { keyDown_.add(std::move(handler)); }
    void onLaunch(Handler handler) { launched_.add(std::move(handler)); }
    // The application is leaving in good order (its window closed, a stop
    // signal, its own exit): the last moment to keep anything.
    void onExiting(Handler handler) { exiting_.add(std::move(handler)); }

    // Keep-awake stops the screen from dimming or locking while the game is in front.
    virtual void setKeepAwake(bool on) = 0;
    virtual bool keepAwake() const = 0;

    virtual void requestExit() = 0;

    // "ARM" on ARM processors; see architecture.h for the others.
    virtual std::string architecture() const = 0;

protected:
    void raiseActivate() const { activated_.notify(); }
    void raiseDeactivate() const { deactivated_.notify(); }
    void raiseKeyDown(KeyCode code) const { keyDown_.notify(KeyDown{code}); }
    void raiseLaunch() const { launched_.notify(); }
    void raiseExiting() const { exiting_.notify(); }

private:
    Subscribers<> activated_;
    Subscribers<> deactivated_;
    Subscribers<KeyDown> keyDown_;
    Subscribers<> launched_;
    Subscribers<> exiting_;
};

}  // namespace tessera
