/*
 * Picks a distance formula by the look's shape and gives no value for shapes without an area:
 * empty boxes, polygons under three corners, text and pictures. The formulas rely on that
 * filtering, as they divide by box sizes or clamp to them. Only the look's resting geometry is
 * read; motion is the caller's to undo on the point first.
 */
#include "platform/raster/shape_distance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace tessera {
namespace {

// A box of half-size (hx, hy) about the origin with corners rounded by r.
double roundedBoxDistance(double px, double py, double hx, double hy, double r) {
    // Measures from the inner box left when the corner radius is taken off the sides, then
    // subtracts the radius. With half-width 10, half-height 5 and r = 2, the point (13, 0) has qx
    // = 5 and qy = -3, so the distance is 5 - 2 = 3.
    const double qx = std::abs(px) - (hx - r);
    const double qy = std::abs(py) - (hy - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

double boxDistance(const Rect& box, double radius, Point p) {
    const Point c = box.centre();
    const double hx = box.w / 2;
    const double hy = box.h / 2;
    // A radius beyond half the shorter side would turn the inner box inside out, so it stops
    // there.
    const double r = std::clamp(radius, 0.0, std::min(hx, hy));
    return roundedBoxDistance(p.x - c.x, p.y - c.y, hx, hy, r);
}

// The implicit function divided by its gradient's length.
double ellipseDistance(const Rect& box, Point p) {
    const Point c = box.centre();
    const double a = box.w / 2;
    const double b = box.h / 2;
    const double x = p.x - c.x;
    const double y = p.y - c.y;
    // k is 1 on the outline. With half axes 10 and 5, the point (12, 0) has k = 1.2 and gradient
    // 0.12, giving 0.2 * 1.2 / 0.12 = 2.
    const double k = std::hypot(x / a, y / b);
    const double gradient = std::hypot(x / (a * a), y / (b * b));
    // At the centre the division would be by zero; the nearest outline is the shorter half axis
    // away.
    if (gradient < 1e-12) return -std::min(a, b);
    return (k - 1) * k / gradient;
}

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Clamping t keeps the nearest point on the segment. Two equal corners make a segment of no
    // length, measured as the point a.
    const double t =
        lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd inside, as the hit test counts it.
double polygonDistance(const std::vector<Point>& corners, Point p) {
    double nearest = std::numeric_limits<double>::infinity();
    int crossings = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point& a = corners[i];
        // The remainder joins the last corner back to the first.
        const Point& b = corners[(i + 1) % corners.size()];
        nearest = std::min(nearest, segmentDistance(p, a, b));
        // Comparing both ends with the same strict test counts a corner shared by two edges once,
        // and skips level edges, for which the division would be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) ++crossings;
    }
    return crossings % 2 ? -nearest : nearest;
}

}  // namespace

std::optional<double> shapeDistance(const Look& look, Point p) {
    switch (look.shape) {
        case Shape::rect: return look.box.empty() ? std::nullopt : std::optional(boxDistance(look.box, 0, p));
        case Shape::roundRect:
            return look.box.empty() ? std::nullopt : std::optional(boxDistance(look.box, look.radius, p));
        case Shape::ellipse: return look.box.empty() ? std::nullopt : std::optional(ellipseDistance(look.box, p));
        case Shape::polygon:
            return look.points.size() < 3 ? std::nullopt : std::optional(polygonDistance(look.points, p));
        case Shape::text:
        case Shape::picture: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tessera
