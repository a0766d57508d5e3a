/*
 * Builds the simple draw items that overlays are made of. Each function fills in one item and
 * appends it, and later items lie above earlier ones, so callers add backgrounds before what
 * stands on them.
 */
#include "platform/overlay.h"

namespace tessera {

namespace {

constexpr Color buttonFill{230, 230, 230, 255};
constexpr Color buttonEdge{90, 90, 90, 255};
constexpr Color buttonText{20, 20, 20, 255};
constexpr double buttonFontSize = 18;

}  // namespace

void appendPanel(DrawList& out, const Rect& box, Color fill) {
    DrawItem item;
    item.shape = Shape::rect;
    item.box = box;
    item.fill = fill;
    out.push_back(std::move(item));
}

void appendCaption(DrawList& out, const Rect& box, const std::string& text, double fontSize, Color colour, bool bold) {
    DrawItem item;
    item.shape = Shape::text;
    item.box = box;
    item.text = text;
    item.fontSize = fontSize;
    item.textColor = colour;
    item.align = TextAlign::centre;
    item.bold = bold;
    out.push_back(std::move(item));
}

void appendButton(DrawList& out, const OverlayButton& button) {
    DrawItem face;
    face.shape = Shape::roundRect;
    face.box = button.box;
    face.radius = 6;
    face.fill = buttonFill;
    face.stroke = buttonEdge;
    face.strokeWidth = 1;
    out.push_back(std::move(face));
    // Added after the face so that the text is drawn on top of it; both use the same box, in which
    // the caption is centred.
    appendCaption(out, button.box, button.caption, buttonFontSize, buttonText, true);
}

}  // namespace tessera
