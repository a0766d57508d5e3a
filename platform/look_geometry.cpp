/*
 * Works out where a look stands on a given frame and whether a point hits it. Progress through the
 * frame span drives both the matrix and the alpha. Bounds are carried forward through the matrix,
 * while hit tests take the point back through its inverse and compare it with the resting shape.
 */
#include "platform/look_geometry.h"

#include <cstddef>

namespace tessera {
namespace {

bool polygonContains(const std::vector<Point>& corners, Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // Counts edges to the right of the point; an odd number means inside. One end is compared
        // strictly and the other not, so a shared corner is not counted twice, and a level edge
        // never reaches the division.
        const bool crosses = (a.y > p.y) != (b.y > p.y);
        if (crosses && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool ellipseContains(const Rect& box, Point p) {
    if (box.empty()) return false;
    const Point c = box.centre();
    const double nx = (p.x - c.x) / (box.w / 2);
    const double ny = (p.y - c.y) / (box.h / 2);
    return nx * nx + ny * ny <= 1.0;
}

Rect restingBounds(const Look& look) { return look.shape == Shape::polygon ? boundsOf(look.points) : look.box; }

}  // namespace

double motionProgress(const Look& look, int frame) {
    const int length = look.frames.last - look.frames.first;
    // A span of one frame has no length to divide by and stays at the start. With frames 10 to 20,
    // frame 15 gives 0.5.
    if (length <= 0) return 0;
    const double t = static_cast<double>(frame - look.frames.first) / length;
    return std::clamp(t, 0.0, 1.0);
}

Matrix lookMatrix(const Look& look, int frame) {
    if (!look.motion) return {};
    const Motion& m = *look.motion;
    const double t = motionProgress(look, frame);
    const Point c = restingBounds(look).centre();
    const double scale = 1 + (m.scale - 1) * t;
    // Read from the right: the centre moves to the origin, the look is scaled and turned there,
    // then put back with its offset. Scaling and turning thus leave the centre in place.
    return Matrix::translation(m.dx * t + c.x, m.dy * t + c.y) * Matrix::rotationDegrees(m.rotation * t) *
           Matrix::scaling(scale, scale) * Matrix::translation(-c.x, -c.y);
}

double lookAlpha(const Look& look, int frame) {
    if (!look.motion || !look.motion->alpha) return look.alpha;
    return look.alpha + (*look.motion->alpha - look.alpha) * motionProgress(look, frame);
}

Rect lookBounds(const Look& look, int frame) { return lookMatrix(look, frame).mapRect(restingBounds(look)); }

bool lookContains(const Look& look, int frame, Point local) {
    Point p = local;  // a look without motion stands where its box says
    if (look.motion) {
        const Matrix m = lookMatrix(look, frame);
        // A look scaled down to nothing has no inverse and cannot be hit.
        if (!m.invertible()) return false;
        p = m.inverted().apply(local);
    }
    // A mask takes precedence over the shape, and it too is asked in resting coordinates.
    if (look.hitMask) return look.hitMask->covers(p);
    switch (look.shape) {
        case Shape::ellipse: return ellipseContains(look.box, p);
        case Shape::polygon: return look.points.size() >= 3 && polygonContains(look.points, p);
        default: return look.box.contains(p);
    }
}

}  // namespace tessera
