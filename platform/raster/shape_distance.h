#pragma once

#include "platform/geometry.h"
#include "platform/symbol.h"

#include <optional>

namespace tessera {

// Signed distance from a point to the outline of a look at rest, in the look's
// own coordinates: negative inside, positive outside. Exact for rectangles,
// rounded rectangles and polygons, close to the outline for ellipses (which is
// all antialiasing and strokes need). None for looks that are not filled shapes.
std::optional<double> shapeDistance(const Look& look, Point p);

}  // namespace tessera
