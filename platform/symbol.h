#pragma once

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/pictures/hit_mask.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

// Frames count from 1; a span holds both ends.
struct FrameSpan {
    int first = 1;
    int last = 1;

    bool contains(int frame) const { return frame >= first && frame <= last; }
};

enum class Shape { rect, roundRect, ellipse, polygon, text, picture };
enum class TextAlign { left, centre, right };

// Where a look has moved to by the last frame of its span, relative to where it
// stands on the first; frames in between are interpolated.
struct Motion {
    double dx = 0;
    double dy = 0;
    double rotation = 0;          // degrees about the look's centre
    double scale = 1;             // about the look's centre
    std::optional<double> alpha;  // alpha at the end; unset keeps the look's own
};

// One piece of authored art shown on a span of frames.
struct Look {
    Shape shape = Shape::rect;
    FrameSpan frames;
    Rect box;  // in the symbol's own coordinates
    Color fill{0, 0, 0, 0};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
    double radius = 0;          // corner radius of a roundRect
    std::vector<Point> points;  // polygon corners, in the symbol's coordinates
    std::string text;           // caption of a text look
    double fontSize = 16;
    Color textColor{0, 0, 0, 255};
    TextAlign align = TextAlign::left;
    bool bold = false;
    std::string picture;                     // path under the assets folder; the fill stands in when it cannot load
    double hitMargin = 0;                    // how far beyond what an SVG picture draws a touch still hits it
    std::shared_ptr<const HitMask> hitMask;  // an SVG picture's drawn shape, which touches follow
    double alpha = 1;
    bool tapArea = false;  // never drawn, still hit by a touch
    std::optional<Motion> motion;
};

// A child placed on the symbol's timeline.
struct ChildPlacement {
    std::string name;  // instance name; may be empty
    std::string symbol;
    FrameSpan frames;
    double x = 0;
    double y = 0;
    std::optional<double> width;  // scales the child to this size
    std::optional<double> height;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
};

// A placed child's scale on one axis: to the size asked for, or as given.
inline double placedScale(std::optional<double> size, double ownSize, double scale) {
    return size && ownSize > 0 ? *size / ownSize : scale;
}

struct Symbol {
    std::string name;
    std::string file;  // library file it came from, for messages
    double width = 0;
    double height = 0;
    int frameCount = 1;
    std::map<std::string, int, std::less<>> labels;
    std::vector<bool> stopFrames;  // index = frame number; index 0 unused
    std::vector<Look> looks;
    std::vector<ChildPlacement> children;

    bool stopsOn(int frame) const {
        return frame > 0 && frame < static_cast<int>(stopFrames.size()) && stopFrames[frame];
    }
    std::optional<int> frameOfLabel(std::string_view label) const;
    // The first text look is the clip's text field, which code may rewrite;
    // any later text look is a fixed caption.
    const Look* textField() const;
    // The label on this frame or the nearest one before it, empty when none.
    std::string labelAt(int frame) const;
};

// Where a placed child stands in its parent's coordinates, as the library places it.
Matrix placementMatrix(const ChildPlacement& placement, const Symbol& child);

}  // namespace tessera
