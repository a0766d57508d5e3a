/*
 * Moves numeric properties over time. Both forms of `to` record starting values in channels, and
 * add takes shared properties away from older tweens before it stores the new one; update then
 * steps the active tweens from the clock, writes eased values and runs completions. A tween and
 * its handles share one active flag: clearing it stops the tween at once, while its entry stays in
 * the list until the end of an update, so callbacks may start or kill tweens during the walk.
 */
#include "platform/tween.h"

#include "platform/clock.h"

#include <algorithm>

namespace tessera {
namespace {

const char* propName(Prop prop) {
    switch (prop) {
        case Prop::x: return "x";
        case Prop::y: return "y";
        case Prop::scaleX: return "scaleX";
        case Prop::scaleY: return "scaleY";
        case Prop::rotation: return "rotation";
        case Prop::alpha: return "alpha";
    }
    return "";
}

// A cubic Hermite blend: t = 0 gives p0 and t = 1 gives p1, with m0 and m1 as the slopes there. At
// t = 0.5 the weights of p0, m0, p1 and m1 are 0.5, 0.125, 0.5 and -0.125.
Point hermite(Point p0, Point m0, Point p1, Point m1, double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1;
    const double h10 = t3 - 2 * t2 + t;
    const double h01 = -2 * t3 + 3 * t2;
    const double h11 = t3 - t2;
    return {h00 * p0.x + h10 * m0.x + h01 * p1.x + h11 * m1.x, h00 * p0.y + h10 * m0.y + h01 * p1.y + h11 * m1.y};
}

// An inner point takes half the step between its two neighbours, an end point the full step to its
// only one. Both segments that meet at a point use the same slope, so the curve has no kink there.
// p must not be empty.
Point tangentAt(const std::vector<Point>& p, std::size_t i) {
    const std::size_t last = p.size() - 1;
    const Point& before = p[i == 0 ? 0 : i - 1];
    const Point& after = p[i == last ? last : i + 1];
    const double spread = (i == 0 || i == last) ? 1.0 : 2.0;
    return {(after.x - before.x) / spread, (after.y - before.y) / spread};
}

}  // namespace

double readProp(const Clip& clip, Prop prop) {
    switch (prop) {
        case Prop::x: return clip.x();
        case Prop::y: return clip.y();
        case Prop::scaleX: return clip.scaleX();
        case Prop::scaleY: return clip.scaleY();
        case Prop::rotation: return clip.rotation();
        case Prop::alpha: return clip.alpha();
    }
    return 0;
}

void writeProp(Clip& clip, Prop prop, double value) {
    switch (prop) {
        case Prop::x: clip.setX(value); break;
        case Prop::y: clip.setY(value); break;
        case Prop::scaleX: clip.setScaleX(value); break;
        case Prop::scaleY: clip.setScaleY(value); break;
        case Prop::rotation: clip.setRotation(value); break;
        case Prop::alpha: clip.setAlpha(value); break;
    }
}

Point curveThrough(const std::vector<Point>& points, double u) {
    if (points.empty()) return {};
    if (points.size() == 1 || u <= 0) return points.front();
    if (u >= 1) return points.back();
    const double scaled = u * static_cast<double>(points.size() - 1);
    // Four points and u = 0.5 give scaled = 1.5: segment 1 at t = 0.5. The min keeps segment + 1
    // inside the list should rounding bring scaled up to the last index.
    const auto segment = std::min(static_cast<std::size_t>(scaled), points.size() - 2);
    const double t = scaled - static_cast<double>(segment);
    return hermite(points[segment], tangentAt(points, segment), points[segment + 1], tangentAt(points, segment + 1), t);
}

void TweenHandle::kill() {
    // The flag is held weakly, so killing a tween that has already been dropped does nothing.
    if (const auto state = state_.lock()) *state = false;
}

bool TweenHandle::active() const {
    const auto state = state_.lock();
    return state && *state;
}

TweenHandle Tweener::to(const ClipPtr& clip, double seconds, const std::vector<To>& targets, TweenOptions options) {
    // The setters below hold a raw pointer, so the tween also keeps the clip as its guard, which
    // update checks before applying. The clip must not be null: its values are read here.
    Tween tween{clock_.now(), seconds * 1000.0, options.ease, {}, {}, {}, clip, true, std::move(options.onComplete)};
    Clip* const raw = clip.get();
    const To* pathX = nullptr;
    const To* pathY = nullptr;
    for (const To& target : targets) {
        const bool onPath = !options.path.empty() && (target.prop == Prop::x || target.prop == Prop::y);
        if (onPath) (target.prop == Prop::x ? pathX : pathY) = &target;
        const Prop prop = target.prop;
        tween.channels.push_back({raw, propName(prop), readProp(*raw, prop), target.value,
                                  [raw, prop](double v) { writeProp(*raw, prop, v); }, onPath});
    }
    if (!options.path.empty()) {
        tween.path.push_back({raw->x(), raw->y()});
        tween.path.insert(tween.path.end(), options.path.begin(), options.path.end());
        // A coordinate without a target ends the path where it began.
        tween.path.push_back({pathX ? pathX->value : raw->x(), pathY ? pathY->value : raw->y()});
        tween.setPathPoint = [raw](Point p) { raw->setPosition(p.x, p.y); };
        // This channel has no setter. It marks the coordinate as used by the path, so that
        // takeOver finds two path channels and a later tween of this coordinate can break the
        // path.
        if (!pathX) tween.channels.push_back({raw, "x", raw->x(), raw->x(), {}, true});
        if (!pathY) tween.channels.push_back({raw, "y", raw->y(), raw->y(), {}, true});
    }
    return add(std::move(tween));
}

TweenHandle Tweener::to(NumberProperty property, double target, double seconds, TweenOptions options,
                        std::weak_ptr<const Clip> guard) {
    // Read before the move below empties guard.
    const bool guarded = !guard.expired();
    Tween tween{clock_.now(),
                seconds * 1000.0,
                options.ease,
                {},
                {},
                {},
                std::move(guard),
                guarded,
                std::move(options.onComplete)};
    tween.channels.push_back({property.owner, property.name, property.get(), target, std::move(property.set)});
    return add(std::move(tween));
}

TweenHandle Tweener::add(Tween tween) {
    // Runs before the newcomer is in the list, so it cannot lose its own channels.
    takeOver(tween);
    auto stored = std::make_shared<Tween>(std::move(tween));
    TweenHandle handle(stored->active);
    tweens_.push_back(std::move(stored));
    return handle;
}

void Tweener::takeOver(const Tween& newcomer) {
    for (const auto& older : tweens_) {
        if (!*older->active) continue;
        for (const Channel& taken : newcomer.channels) {
            std::erase_if(older->channels,
                          [&](const Channel& c) { return c.owner == taken.owner && c.key == taken.key; });
        }
        const auto onPath =
            std::count_if(older->channels.begin(), older->channels.end(), [](const Channel& c) { return c.onPath; });
        // An intact path has both its x and y channels; fewer means a newcomer took one.
        if (!older->path.empty() && onPath < 2) breakPath(*older);
        if (older->channels.empty()) *older->active = false;
    }
}

// What is left of a path once another tween takes x or y moves in a straight line.
void Tweener::breakPath(Tween& tween) {
    tween.path.clear();
    // Channels without a setter must go, because apply would call them once onPath is cleared.
    std::erase_if(tween.channels, [](const Channel& c) { return c.onPath && !c.set; });
    for (Channel& c : tween.channels) c.onPath = false;
}

bool Tweener::targetAlive(const Tween& tween) {
    if (!tween.guarded) return true;
    const auto clip = tween.guard.lock();
    return clip && !clip->disposed();
}

void Tweener::apply(Tween& tween, double eased) {
    for (const Channel& c : tween.channels) {
        // From 10 to 30 at 0.25 gives 15. Path channels are skipped, since setPathPoint writes x
        // and y together.
        if (!c.onPath) c.set(c.from + (c.to - c.from) * eased);
    }
    if (!tween.path.empty()) tween.setPathPoint(curveThrough(tween.path, eased));
}

void Tweener::update() {
    const std::int64_t now = clock_.now();
    // The copy keeps the walk valid when a callback adds tweens; those take their first step in
    // the next update.
    const auto batch = tweens_;
    for (const auto& tween : batch) {
        // A callback earlier in this batch may have stopped this one.
        if (!*tween->active) continue;
        if (!targetAlive(*tween)) {
            *tween->active = false;
            continue;
        }
        const double elapsed = static_cast<double>(now - tween->start);
        // 250 ms into 1000 gives 0.25; a duration of zero or less completes at once instead of
        // dividing by it.
        const double progress = tween->durationMs <= 0 ? 1.0 : std::min(1.0, elapsed / tween->durationMs);
        apply(*tween, applyEase(tween->ease, progress));
        if (progress >= 1.0) {
            *tween->active = false;
            // The flag is already cleared, so a completion may start a new tween of the same
            // property and takeOver will pass over this one.
            if (tween->onComplete) tween->onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return !*t->active; });
}

void Tweener::killTweensOf(const Clip& clip) {
    for (const auto& tween : tweens_) {
        // Tweens of other properties stop too when guarded by this clip; unguarded ones do not
        // match.
        if (tween->guard.lock().get() == &clip) *tween->active = false;
    }
}

std::size_t Tweener::running() const {
    // Stopped tweens can still be in the list until an update ends, so its size would be too high.
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return *t->active; }));
}

}  // namespace tessera
