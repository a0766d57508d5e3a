/*
 * Finds clips by path, turns them into points and sends presses and releases there. Each call
 * resolves its path afresh and keeps no clip, so it acts on the tree as it stands at that moment.
 * Tap, press and release share one routine, which sends nothing unless the clip passes the touch
 * point checks. Both halves then go through the finger hooks where a game has set them, and
 * otherwise to the runtime.
 */
#include "platform/script/headless_driver.h"

#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/script/clip_path.h"

#include <sstream>

namespace tessera {
namespace {

std::string inputState(const Clip& clip) {
    if (!clip.takesInput()) return "input off";
    return clip.mouseChildren() ? "input on" : "input on, children off";
}

void describe(const Clip& top, const Clip& clip, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ')
        << (depth == 0 && &clip == &top ? "(root)" : pathBetween(top, clip)) << "  " << clip.symbolName() << "  frame "
        << clip.currentFrame() << (clip.visible() ? "" : "  hidden") << "  " << inputState(clip) << "\n";
    for (const ClipPtr& child : clip.children()) describe(top, *child, depth + 1, out);
}

}  // namespace

Clip* HeadlessDriver::root() const { return runtime().stage().root(); }

Clip* HeadlessDriver::find(std::string_view path) const {
    const Clip* top = root();
    return top ? resolvePath(*top, path) : nullptr;
}

bool HeadlessDriver::touchPointOf(const Clip& clip, Point& at, std::string& whyNot) const {
    // The first check that fails gives the reason, worded to follow the path: "room.dor is
    // hidden".
    if (!clip.shown()) {
        whyNot = "is hidden";
        return false;
    }
    const Rect bounds = clip.stageBounds();
    if (bounds.empty()) {
        whyNot = "has nothing to touch";
        return false;
    }
    at = bounds.centre();
    if (!runtime().stage().contains(at)) {
        whyNot = "lies off the stage";
        return false;
    }
    return true;
}

bool HeadlessDriver::reachable(const Clip& clip) const {
    Point at;
    std::string whyNot;
    if (!touchPointOf(clip, at, whyNot)) return false;
    const Clip* target = runtime().stage().targetAt(at);
    // The hit may land on a child, so a target below the clip counts as well; one that merely lies
    // in front does not.
    return target && (target == &clip || clip.isAncestorOf(*target));
}

bool HeadlessDriver::touch(std::string_view path, Half half, std::string& error) {
    const Clip* clip = find(path);
    if (!clip) {
        error = "no clip at " + std::string(path);
        return false;
    }
    Point at;
    std::string whyNot;
    if (!touchPointOf(*clip, at, whyNot)) {
        error = std::string(path) + " " + whyNot;
        return false;
    }
    // From here the answer is true, which means that the finger was sent, not that this clip took
    // it: reachability is not checked.
    if (half != Half::release) pressAt(at);
    if (half != Half::press) releaseAt(at);
    return true;
}

void HeadlessDriver::pressAt(Point p) {
    if (fingers_.press) {
        fingers_.press(p);
    } else {
        runtime().press(p);
    }
}

void HeadlessDriver::releaseAt(Point p) {
    if (fingers_.release) {
        fingers_.release(p);
    } else {
        runtime().release(p);
    }
}

bool HeadlessDriver::tap(std::string_view path, std::string& error) { return touch(path, Half::both, error); }
bool HeadlessDriver::press(std::string_view path, std::string& error) { return touch(path, Half::press, error); }
bool HeadlessDriver::release(std::string_view path, std::string& error) { return touch(path, Half::release, error); }

void HeadlessDriver::tapAt(Point p) {
    pressAt(p);
    releaseAt(p);
}

void HeadlessDriver::wait(std::int64_t ms) { runtime().advanceBy(ms); }

std::string HeadlessDriver::tree(std::string_view path) const {
    const Clip* top = root();
    const Clip* from = find(path);
    if (!top || !from) return {};
    std::ostringstream out;
    // Paths are built from the root even when the listing starts lower, so a line under room still
    // reads room.dor.
    describe(*top, *from, 0, out);
    return out.str();
}

}  // namespace tessera
