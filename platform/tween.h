#pragma once

#include "platform/clip.h"
#include "platform/easing.h"
#include "platform/geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

class Clock;

enum class Prop { x, y, scaleX, scaleY, rotation, alpha };

struct To {
    Prop prop;
    double value;
};

// Both scales at once, as most pickups and bounces want.
inline std::vector<To> scaleTo(double value) { return {{Prop::scaleX, value}, {Prop::scaleY, value}}; }

double readProp(const Clip& clip, Prop prop);
void writeProp(Clip& clip, Prop prop, double value);

// Any numeric property: a getter and a setter, named so that a later tween of
// the same property takes it over.
struct NumberProperty {
    const void* owner = nullptr;
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
};

struct TweenOptions {
    TweenOptions() = default;
    TweenOptions(Ease easing, std::function<void()> done = {}, std::vector<Point> through = {})  // NOLINT: {ease, done}
        : ease(easing), onComplete(std::move(done)), path(std::move(through)) {}

    Ease ease = Ease::quadOut;
    std::function<void()> onComplete;
    // x and y pass through these points (a smooth curve) on the way to their targets.
    std::vector<Point> path;
};

class TweenHandle {
public:
    TweenHandle() = default;
    void kill();  // stops where it is, without its completion
    bool active() const;

private:
    friend class Tweener;
    explicit TweenHandle(std::weak_ptr<bool> state) : state_(std::move(state)) {}
    std::weak_ptr<bool> state_;
};

// Tweens step on every frame from the clock's time. A tween completes on the
// first frame at or after its end; completions run in the order the tweens
// started. A tween whose target clip is disposed stops without its completion.
// A new tween takes over the properties it shares with older running tweens; an
// older tween left with nothing to move stops without its completion.
class Tweener {
public:
    explicit Tweener(const Clock& clock) : clock_(clock) {}

    TweenHandle to(const ClipPtr& clip, double seconds, const std::vector<To>& targets, TweenOptions options = {});
    TweenHandle to(NumberProperty property, double target, double seconds, TweenOptions options = {},
                   std::weak_ptr<const Clip> guard = {});

    void update();
    void killTweensOf(const Clip& clip);
    std::size_t running() const;

private:
    struct Channel {
        const void* owner;
        std::string key;
        double from;
        double to;
        std::function<void(double)> set;
        bool onPath = false;
    };
    struct Tween {
        std::int64_t start;
        double durationMs;
        Ease ease;
        std::vector<Channel> channels;
        std::vector<Point> path;  // start, through-points, end of x and y
        std::function<void(Point)> setPathPoint;
        std::weak_ptr<const Clip> guard;
        bool guarded;
        std::function<void()> onComplete;
        std::shared_ptr<bool> active = std::make_shared<bool>(true);
    };

    TweenHandle add(Tween tween);
    void takeOver(const Tween& newcomer);
    static void breakPath(Tween& tween);
    static bool targetAlive(const Tween& tween);
    static void apply(Tween& tween, double eased);

    const Clock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

// A smooth curve through every point, from the first to the last, at u in [0, 1].
Point curveThrough(const std::vector<Point>& points, double u);

}  // namespace tessera
