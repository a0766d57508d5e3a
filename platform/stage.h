#pragma once

#include "platform/clip.h"
#include "platform/geometry.h"
#include "platform/touch_event.h"

#include <memory>

namespace tessera {

// The stage shows the root clip and turns the single touch point into press,
// release and tap events. The target of a touch is the topmost shown clip under
// the point that takes input; its listeners run, then its ancestors'. A tap is a
// release over the same target that took the press.
// Whether the clip's shown art, or its shown children's, lies under the stage
// point, whatever else lies above it.
bool clipCovers(const Clip& clip, Point stagePoint);

class Stage {
public:
    Stage(double width, double height) : width_(width), height_(height) {}

    double width() const { return width_; }
    double height() const { return height_; }
    bool contains(Point p) const { return Rect{0, 0, width_, height_}.contains(p); }

    void setRoot(ClipPtr root) { root_ = std::move(root); }
    Clip* root() const { return root_.get(); }
    const ClipPtr& rootPtr() const { return root_; }

    // The last place a finger touched, in stage coordinates.
    Point touchPoint() const { return touchPoint_; }
    bool fingerDown() const { return fingerDown_; }

    void press(Point p);
    void move(Point p);
    void release(Point p);

    // The clip a touch at p would reach, or null.
    Clip* targetAt(Point p) const;
    // Whether a pointer over p shows the hand: a clip on the target's chain asks for it.
    bool handCursorAt(Point p) const;

private:
    void dispatch(TouchType type, Clip& target, Point p);

    double width_;
    double height_;
    ClipPtr root_;
    ClipRef pressTarget_;
    Point touchPoint_;
    bool fingerDown_ = false;
};

}  // namespace tessera
