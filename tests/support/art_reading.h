#pragma once

#include "closeup_art_checks.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessera::testing {

// The children of a symbol standing on a frame, left to right, whose names
// start with `prefix`.
inline std::vector<ChildPlacement> childrenLeftToRight(const Symbol& symbol, int frame, std::string_view prefix) {
    std::vector<ChildPlacement> found;
    for (const ChildPlacement& child : symbol.children) {
        if (child.frames.contains(frame) && child.name.starts_with(prefix)) found.push_back(child);
    }
    std::ranges::sort(found, {}, &ChildPlacement::x);
    return found;
}

inline const ChildPlacement& childNamed(const Symbol& symbol, std::string_view name) {
    const auto found = std::ranges::find(symbol.children, name, &ChildPlacement::name);
    if (found == symbol.children.end())
        throw std::runtime_error("no child " + std::string(name) + " in " + symbol.name);
    return *found;
}

// A room's row for a symbol.
inline const CloseupEntry& entryIn(const Room& room, std::string_view symbol) {
    const auto entry = std::ranges::find(room.closeups, symbol, &CloseupEntry::symbol);
    if (entry == room.closeups.end()) throw std::runtime_error("no row " + std::string(symbol));
    return *entry;
}

// The parameters of a room's row of kind `Kind`.
template <class Kind>
const typename Kind::Params& paramsIn(const Room& room, std::string_view symbol) {
    const typename Kind::Params* params = entryIn(room, symbol).template paramsOf<Kind>();
    if (!params) throw std::runtime_error("no " + std::string(Kind::kindName) + " row " + std::string(symbol));
    return *params;
}

// The text a symbol shows on a frame (its first text look there).
inline std::string textOn(const Symbol& symbol, int frame) {
    for (const Look& look : symbol.looks) {
        if (look.shape == Shape::text && look.frames.contains(frame)) return look.text;
    }
    return {};
}

// Bars of a level gauge: still, fully shown rects in the bar colour, inside `gauge`.
inline int barsIn(const Symbol& symbol, int frame, Color bar, const Rect& gauge) {
    return static_cast<int>(std::ranges::count_if(symbol.looks, [&](const Look& look) {
        return look.shape == Shape::rect && look.fill == bar && look.frames.contains(frame) && !look.motion &&
               look.alpha == 1 && look.box.x >= gauge.x && look.box.x + look.box.w <= gauge.x + gauge.w;
    }));
}

// The colour of a level display's bars: its first rect.
inline Color levelBarColour(const Symbol& display) {
    const auto bar = std::ranges::find(display.looks, Shape::rect, &Look::shape);
    return bar == display.looks.end() ? Color{} : bar->fill;
}

}  // namespace tessera::testing
