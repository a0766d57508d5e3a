#pragma once

#include "platform/draw_list.h"
#include "platform/geometry.h"

#include <vector>

namespace tessera {

// A closed shape edge in item coordinates, without repeated points.
struct Outline {
    std::vector<Point> points;
    bool convex = true;  // convex outlines fill as a fan; others are ear-clipped
};

// Triangles over a list of points, three indices each.
struct Mesh {
    std::vector<Point> points;
    std::vector<int> indices;
};

// The edge of the item's shape; text and pictures use their box. `curveSegments`
// is the number of points on a full ellipse (a rounded corner gets a quarter).
Outline outlineOf(const DrawItem& item, int curveSegments);

// The same shape grown by dx and dy on every side (a glow's halo).
Outline grownOutline(const DrawItem& item, double dx, double dy, int curveSegments);

// Every point pushed out along its corner's bisector by `distance` (inwards when
// negative); long spikes are capped so sharp corners stay bounded.
Outline offsetOutline(const Outline& outline, double dx, double dy);

double signedArea(const std::vector<Point>& points);

Mesh fillMesh(const Outline& outline);
// The band between the outline offset by `inner` and by `outer` (a stroke when
// they are -w/2 and +w/2).
Mesh ringMesh(const Outline& outline, double inner, double outer);

}  // namespace tessera
