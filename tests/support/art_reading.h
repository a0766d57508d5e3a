#pragma once

#include "closeup_art_checks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// The pips picture that marks which dial a view or a dial is: the one drawn
// on `frame` whose centre lies between `left` and `right`.
inline std::string pipsIn(const Symbol& symbol, int frame, double left, double right) {
    for (const Look& look : symbol.looks) {
        const double centre = look.box.x + look.box.w / 2;
        if (look.frames.contains(frame) && look.picture.starts_with("art/shared/pips-") && centre > left &&
            centre < right)
            return look.picture;
    }
    return {};
}

// Bars of a level gauge: still, fully shown looks of the bar picture, inside `gauge`.
inline int barsIn(const Symbol& symbol, int frame, const std::string& bar, const Rect& gauge) {
    return static_cast<int>(std::ranges::count_if(symbol.looks, [&](const Look& look) {
        return look.shape == Shape::picture && look.picture == bar && look.frames.contains(frame) && !look.motion &&
               look.alpha == 1 && look.box.x >= gauge.x && look.box.x + look.box.w <= gauge.x + gauge.w;
    }));
}

// The picture of a level display's bars: the one it shows most often.
inline std::string levelBarPicture(const Symbol& display) {
    std::map<std::string, int> uses;
    for (const Look& look : display.looks) {
        if (look.shape == Shape::picture) ++uses[look.picture];
    }
    const auto most = std::ranges::max_element(uses, {}, &std::pair<const std::string, int>::second);
    return most == uses.end() ? std::string{} : most->first;
}

// The colour a picture says it shows: its SVG's `data-colour`, and only if the
// picture is filled with that colour somewhere.
inline std::string pictureColour(const Look& look) {
    if (look.shape != Shape::picture) return {};
    std::ifstream file(std::filesystem::path(TESSERA_SOURCE_ASSETS) / look.picture);
    const std::string svg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string key = "data-colour=\"";
    const std::size_t at = svg.find(key);
    if (at == std::string::npos) return {};
    const std::size_t end = svg.find('"', at + key.size());
    if (end == std::string::npos) return {};
    std::string colour = svg.substr(at + key.size(), end - at - key.size());
    return svg.find("fill=\"" + colour + "\"") == std::string::npos ? std::string{} : colour;
}

}  // namespace tessera::testing
