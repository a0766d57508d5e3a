/*
 * Walks the clip tree below the stage root and lists the controls a touch can use, parents before
 * their children. A hidden clip ends the walk for everything under it; a clip that merely cannot
 * be touched does not.
 */
#include "app/monkey/controls.h"

#include "platform/clip.h"
#include "platform/script/clip_path.h"
#include "platform/script/headless_driver.h"

namespace tessera {
namespace {

bool answersTouch(const Clip& clip) { return clip.hasListeners(TouchType::tap) || clip.hasListeners(TouchType::press); }

void collect(const Clip& root, const Clip& clip, const HeadlessDriver& driver, std::vector<Control>& out) {
    if (!clip.visible()) return;
    if (answersTouch(clip)) {
        Point at;
        std::string whyNot;
        if (driver.touchPointOf(clip, at, whyNot) && driver.reachable(clip)) {
            std::string path = pathBetween(root, clip);
            // Kept only if it leads back to this very clip; otherwise the point alone has to
            // serve.
            if (resolvePath(root, path) != &clip) path.clear();
            out.push_back({std::move(path), at});
        }
    }
    for (const auto& child : clip.children()) collect(root, *child, driver, out);
}

}  // namespace

std::vector<Control> shownControls(const HeadlessDriver& driver) {
    std::vector<Control> controls;
    if (const Clip* root = driver.root()) {
        for (const auto& child : root->children()) collect(*root, *child, driver, controls);
    }
    return controls;
}

}  // namespace tessera
