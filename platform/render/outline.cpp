/*
 * Turns draw items into closed point outlines, and outlines into indexed triangles for fills,
 * strokes and halos. An item passes through outlineOf or grownOutline; the result can go to
 * fillMesh, or to ringMesh, which offsets it twice and joins the two edges. Normals and ear
 * clipping rely on a positive signed area, so offsetOutline and fillMesh first turn the points
 * with positivelyOriented. No state is kept between calls.
 */
#include "platform/render/outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace tessera {
namespace {

constexpr double longestMiter = 4;  // times the offset distance

// Twice the signed area of the triangle o, a, b: (0,0), (1,0), (0,1) gives 1, swapping the last
// two gives -1, and points on one line give 0.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

Outline withoutRepeats(std::vector<Point> points, bool convex) {
    const auto same = [](Point a, Point b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; };
    // unique drops only neighbouring repeats; the loop below drops end points equal to the first,
    // because the closing edge is implied. A repeat left in would make an edge without a
    // direction.
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    while (points.size() > 1 && same(points.front(), points.back())) points.pop_back();
    return {std::move(points), convex};
}

void addArc(std::vector<Point>& out, Point centre, double rx, double ry, double fromDegrees, int steps) {
    // Both ends are included, so 2 steps give three points, at 0, 45 and 90 degrees from the
    // start.
    for (int i = 0; i <= steps; ++i) {
        const double angle = (fromDegrees + 90.0 * i / steps) * std::numbers::pi / 180.0;
        out.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
}

Outline ellipseOutline(const Rect& box, int segments) {
    std::vector<Point> points;
    const Point c = box.centre();
    for (int i = 0; i < segments; ++i) {
        const double angle = 2 * std::numbers::pi * i / segments;
        points.push_back({c.x + box.w / 2 * std::cos(angle), c.y + box.h / 2 * std::sin(angle)});
    }
    return withoutRepeats(std::move(points), true);
}

// Corners rounded by rx, ry (clamped to half the box); zero gives a plain rectangle.
Outline roundRectOutline(const Rect& box, double rx, double ry, int curveSegments) {
    rx = std::clamp(rx, 0.0, box.w / 2);
    ry = std::clamp(ry, 0.0, box.h / 2);
    if (rx <= 0 || ry <= 0) {
        return withoutRepeats(
            {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}}, true);
    }
    // With 32 curve segments a corner gets 8 steps; fewer than 8 segments still give 2.
    const int steps = std::max(2, curveSegments / 4);
    std::vector<Point> points;
    // The arcs run from bottom right by bottom left and top left to top right, the same turning
    // sense as the plain rectangle above. Where a radius is half the box, neighbouring arcs meet
    // in one point and withoutRepeats removes the double.
    addArc(points, {box.right() - rx, box.bottom() - ry}, rx, ry, 0, steps);
    addArc(points, {box.x + rx, box.bottom() - ry}, rx, ry, 90, steps);
    addArc(points, {box.x + rx, box.y + ry}, rx, ry, 180, steps);
    addArc(points, {box.right() - rx, box.y + ry}, rx, ry, 270, steps);
    return withoutRepeats(std::move(points), true);
}

bool isConvex(const std::vector<Point>& points) {
    const std::size_t n = points.size();
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double turn = cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Nearly straight corners have no usable sign, so they neither set nor break the common
        // direction.
        if (std::abs(turn) < 1e-12) continue;
        const int here = turn > 0 ? 1 : -1;
        if (sign != 0 && here != sign) return false;
        sign = here;
    }
    return true;
}

Rect grown(const Rect& box, double dx, double dy) { return {box.x - dx, box.y - dy, box.w + 2 * dx, box.h + 2 * dy}; }

bool inTriangle(Point p, Point a, Point b, Point c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Outward unit normal of the edge a->b on an outline of positive area.
Point edgeNormal(Point a, Point b) {
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double length = std::hypot(ex, ey);
    // The edge (0,0) to (1,0) gives (0,-1), away from an interior that lies at larger y. A
    // zero-length edge gets a zero normal instead of a division by zero.
    return length > 0 ? Point{ey / length, -ex / length} : Point{0, 0};
}

std::vector<int> fanIndices(const std::vector<int>& order) {
    std::vector<int> indices;
    // Four entries give the triangles 0,1,2 and 0,2,3; fewer than three give none.
    for (std::size_t i = 1; i + 1 < order.size(); ++i) {
        indices.insert(indices.end(), {order[0], order[i], order[i + 1]});
    }
    return indices;
}

// A corner can be cut off when it turns the positive way and its triangle holds no other remaining
// point. inTriangle counts the border as inside, so a point lying on an edge blocks the cut too.
bool isEar(const std::vector<Point>& p, const std::vector<int>& order, std::size_t at) {
    const std::size_t m = order.size();
    const int a = order[(at + m - 1) % m];
    const int b = order[at];
    const int c = order[(at + 1) % m];
    if (cross(p[a], p[b], p[c]) <= 1e-12) return false;
    for (const int other : order) {
        if (other != a && other != b && other != c && inTriangle(p[other], p[a], p[b], p[c])) return false;
    }
    return true;
}

// Ear clipping on an outline of positive area; a self-crossing rest is fanned.
std::vector<int> earClip(const std::vector<Point>& points) {
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> indices;
    while (order.size() > 3) {
        std::size_t ear = 0;
        while (ear < order.size() && !isEar(points, order, ear)) ++ear;
        // Without this exit an outline with no ear left would loop forever.
        if (ear == order.size()) break;
        const std::size_t m = order.size();
        // Each cut adds one triangle and removes one point, so with the final fan n points give n
        // - 2 triangles: a pentagon takes two cuts and one last triangle.
        indices.insert(indices.end(), {order[(ear + m - 1) % m], order[ear], order[(ear + 1) % m]});
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    const std::vector<int> rest = fanIndices(order);
    indices.insert(indices.end(), rest.begin(), rest.end());
    return indices;
}

// Same points, turned so that the area is positive (the offsets assume it).
std::vector<Point> positivelyOriented(std::vector<Point> points) {
    if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace

double signedArea(const std::vector<Point>& points) {
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        // The last point pairs with the first. The square (0,0), (1,0), (1,1), (0,1) sums to 2 and
        // so has area 1; in reverse order it has -1.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

Outline outlineOf(const DrawItem& item, int curveSegments) {
    switch (item.shape) {
        case Shape::ellipse: return ellipseOutline(item.box, curveSegments);
        // A picture's glow follows its box, rounded by the look's radius (a round button).
        case Shape::roundRect:
        case Shape::picture: return roundRectOutline(item.box, item.radius, item.radius, curveSegments);
        case Shape::polygon: {
            Outline outline = withoutRepeats(item.points, false);
            // Worked out only once repeats are gone; the false passed above is a placeholder.
            outline.convex = isConvex(outline.points);
            return outline;
        }
        case Shape::rect:
        case Shape::text: break;
    }
    return roundRectOutline(item.box, 0, 0, curveSegments);
}

Outline grownOutline(const DrawItem& item, double dx, double dy, int curveSegments) {
    switch (item.shape) {
        case Shape::ellipse: return ellipseOutline(grown(item.box, dx, dy), curveSegments);
        case Shape::polygon: return offsetOutline(outlineOf(item, curveSegments), dx, dy);
        case Shape::roundRect:
        case Shape::picture:
            // Growing the radius with the box leaves the corner centres in place, as long as the
            // radius is not clamped.
            return roundRectOutline(grown(item.box, dx, dy), item.radius + dx, item.radius + dy, curveSegments);
        case Shape::rect:
        case Shape::text: break;
    }
    // A square corner grows into an arc centred on the original corner; zero offsets give the
    // plain box again.
    return roundRectOutline(grown(item.box, dx, dy), dx, dy, curveSegments);
}

Outline offsetOutline(const Outline& outline, double dx, double dy) {
    const std::vector<Point> points = positivelyOriented(outline.points);
    const std::size_t n = points.size();
    if (n < 3) return {points, outline.convex};
    std::vector<Point> moved;
    moved.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point previous = points[(i + n - 1) % n];
        const Point here = points[i];
        const Point next = points[(i + 1) % n];
        const Point in = edgeNormal(previous, here);
        const Point out = edgeNormal(here, next);
        Point bisector{in.x + out.x, in.y + out.y};
        const double length = std::hypot(bisector.x, bisector.y);
        // Where the outline folds back on itself the two normals cancel, and the outgoing one
        // stands in for the missing bisector.
        bisector = length > 1e-9 ? Point{bisector.x / length, bisector.y / length} : out;
        const double cosine = bisector.x * out.x + bisector.y * out.y;
        // At a right angle the cosine is about 0.707, so with equal dx and dy the corner moves
        // 1.414 times the offset and both edges shift by exactly that offset. Below a cosine of
        // 0.25 the cap takes over.
        const double miter = std::min(longestMiter, cosine > 1e-9 ? 1 / cosine : longestMiter);
        moved.push_back({here.x + bisector.x * miter * dx, here.y + bisector.y * miter * dy});
    }
    return {std::move(moved), outline.convex};
}

Mesh fillMesh(const Outline& outline) {
    if (outline.points.size() < 3) return {};
    std::vector<Point> points = positivelyOriented(outline.points);
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> indices = outline.convex ? fanIndices(order) : earClip(points);
    // The indices refer to the turned points, so the mesh carries those and not the outline's own
    // order.
    return {std::move(points), std::move(indices)};
}

Mesh ringMesh(const Outline& outline, double inner, double outer) {
    const std::size_t n = outline.points.size();
    if (n < 2) return {};
    const Outline inside = offsetOutline(outline, inner, inner);
    const Outline outside = offsetOutline(outline, outer, outer);
    Mesh mesh;
    mesh.points = outside.points;
    mesh.points.insert(mesh.points.end(), inside.points.begin(), inside.points.end());
    const int count = static_cast<int>(n);
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        // Outer points come first and inner ones follow, count places later; both offsets keep the
        // same order, so i and count + i belong to one corner. With four points, the last side
        // gives 3,0,4 and 3,4,7.
        mesh.indices.insert(mesh.indices.end(), {i, next, count + next, i, count + next, count + i});
    }
    return mesh;
}

}  // namespace tessera
