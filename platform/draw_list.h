#pragma once

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/filters.h"
#include "platform/geometry.h"
#include "platform/library.h"
#include "platform/symbol.h"

#include <optional>
#include <string>
#include <vector>

namespace tessera {

class Clip;

// One primitive to draw: a shape, a text or a picture, in its own coordinates,
// with the transform that takes it to the stage. Renderers draw these in order
// and know nothing of clips.
struct DrawItem {
    Shape shape = Shape::rect;
    Matrix transform;  // item coordinates to stage coordinates
    Rect box;
    std::vector<Point> points;
    double radius = 0;
    Color fill{0, 0, 0, 0};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
    std::string text;
    double fontSize = 16;
    Color textColor{0, 0, 0, 255};
    TextAlign align = TextAlign::left;
    bool bold = false;
    std::string picture;             // full path, empty for none
    BitmapPtr bitmap;                // pixels made by code, drawn into box; wins over picture
    double alpha = 1;                // the look's alpha times every ancestor's
    std::optional<GlowFilter> glow;  // the nearest glowing clip on its chain
    std::optional<BlurFilter> blur;  // the nearest blurred clip on its chain

    // Same bitmap object counts as equal even when its pixels were touched since.
    bool operator==(const DrawItem&) const = default;
};

using DrawList = std::vector<DrawItem>;

// What a clip that draws for itself adds after its looks: items in its own
// coordinates, already given its transform and alpha.
DrawItem bitmapItem(BitmapPtr bitmap, const Rect& box, const Matrix& toStage, double alpha);

// Flattens the shown tree under root, bottom first. Hidden clips, tap areas and
// fully transparent items are left out.
DrawList flatten(const Clip& root, const std::string& assetsRoot);

// Appends to an existing list (for overlays drawn above the stage).
void flattenInto(const Clip& root, const std::string& assetsRoot, DrawList& out);

// What a symbol shows on a frame as it stands in the library: its looks and the
// children placed on that frame, each on its own first frame. Nothing that code
// draws or changes is in it: it tells which pictures a screen is about to need.
void flattenSymbolInto(const Library& library, const Symbol& symbol, int frame, const Matrix& toStage, DrawList& out);

}  // namespace tessera
