#pragma once

#include "platform/geometry.h"

#include <string>
#include <string_view>

namespace tessera {

// The SVG text less the shapes that cannot draw into `window` (in the root's user
// units): each shape's outline with every stroke, join and cap the picture may
// give it, grown by `slack` for the smoothing of edges, lies wholly outside it.
// Whatever drawn part it cannot bound (an element it does not know, a
// transform, a unit) is kept, and the text comes back unchanged when nothing
// can go. Where a shape of opaque paint fills the whole window, one opaque
// rectangle stands for them all. A small window of a large picture then draws
// only what it holds.
std::string svgWithoutShapesOutside(std::string_view svg, const Rect& window, double slack);

}  // namespace tessera
