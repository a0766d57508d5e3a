#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tessera {

class Clip;
class Runtime;

// Where a finger's halves go. By default straight to the runtime's stage; a
// game gives its own so that what stands above the stage (a banner, an ad)
// meets the finger first, as on the screen.
struct Fingers {
    std::function<void(Point)> press;
    std::function<void(Point)> release;
};

// Drives a runtime the way a player would, in virtual time: taps by instance
// path through the stage's hit testing, waits, and reads the tree. Tests and
// play scripts both use it.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Runtime& runtime) : runtime_([&runtime]() -> Runtime& { return runtime; }) {}
    // Follows whichever runtime the provider gives at each call, so a game that
    // restarts under a running script is driven on.
    explicit HeadlessDriver(std::function<Runtime&()> runtime) : runtime_(std::move(runtime)) {}

    void setFingers(Fingers fingers) { fingers_ = std::move(fingers); }

    Runtime& runtime() const { return runtime_(); }
    Clip* root() const;
    Clip* find(std::string_view path) const;

    // Where a finger would go for the clip: the centre of its shown bounds, or
    // nothing with a reason when it is hidden, empty or off the stage.
    bool touchPointOf(const Clip& clip, Point& at, std::string& whyNot) const;
    // A tap at the point reaches the clip or one of its children.
    bool reachable(const Clip& clip) const;

    // False, with the reason, when the path is not there or not shown.
    bool tap(std::string_view path, std::string& error);
    bool press(std::string_view path, std::string& error);
    bool release(std::string_view path, std::string& error);
    // A tap at screen coordinates: the stage's where it is, the strip below it.
    void tapAt(Point p);
    // Lifts a finger that went down with `press`, wherever it is now.
    void releaseAt(Point p);

    void wait(std::int64_t ms);

    // The display tree below the path (the root when empty), one clip a line.
    std::string tree(std::string_view path = {}) const;

private:
    enum class Half { press, release, both };
    bool touch(std::string_view path, Half half, std::string& error);
    void pressAt(Point p);

    std::function<Runtime&()> runtime_;
    Fingers fingers_;
};

}  // namespace tessera
