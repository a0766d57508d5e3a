/*
 * Turns dotted paths into clips and clips back into paths. The way down is a recursive search that
 * takes one segment a level; the way up follows the parents and then reverses the names. A
 * bracketed index made on the way up is for reading only, since the search compares names.
 */
#include "platform/script/clip_path.h"

#include "platform/clip.h"

#include <vector>

namespace tessera {
namespace {

Clip* resolveFrom(const Clip& at, std::string_view rest) {
    if (rest.empty()) return const_cast<Clip*>(&at);
    const auto dot = rest.find('.');
    const std::string_view segment = rest.substr(0, dot);
    const std::string_view tail = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    // Without this, "room." would resolve to room itself.
    if (dot != std::string_view::npos && tail.empty()) return nullptr;
    for (const ClipPtr& child : at.children()) {
        if (segment != "*" && child->name() != segment) continue;
        // Under '*', a child below which the tail fails is passed over and the next one is tried.
        if (Clip* found = resolveFrom(*child, tail)) return found;
        if (segment != "*") return nullptr;  // names are looked up as the game does: the first match
    }
    return nullptr;
}

}  // namespace

Clip* resolvePath(const Clip& from, std::string_view path) { return resolveFrom(from, path); }

std::string pathBetween(const Clip& top, const Clip& clip) {
    std::vector<std::string> names;
    // If `top` is not above `clip`, the walk ends at the clip without a parent and includes its
    // name.
    for (const Clip* at = &clip; at && at != &top; at = at->parent()) {
        const Clip* parent = at->parent();
        names.push_back(!at->name().empty() || !parent ? at->name()
                                                       : "[" + std::to_string(parent->childIndex(*at)) + "]");
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : ".") + *it;
    return path;
}

}  // namespace tessera
