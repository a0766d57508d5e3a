#pragma once

#include "platform/draw_list.h"
#include "platform/geometry.h"

#include <string>

namespace tessera {

// Something a service draws above the stage (a placeholder ad, a rating
// prompt) and that may take a touch before the stage sees it.
class Overlay {
public:
    virtual ~Overlay() = default;
    // Appends its items, in stage coordinates, above whatever is in the list.
    virtual void drawInto(DrawList& out) const = 0;
    // True when the overlay consumed the touch; the stage must not see it.
    virtual bool takeTouch(Point stagePoint) = 0;
};

struct StageSize {
    double width = 800;
    double height = 480;
};

struct OverlayButton {
    Rect box;
    std::string caption;
};

// Building blocks shared by the simulated services' placeholders.
void appendPanel(DrawList& out, const Rect& box, Color fill);
void appendCaption(DrawList& out, const Rect& box, const std::string& text, double fontSize, Color colour,
                   bool bold = false);
void appendButton(DrawList& out, const OverlayButton& button);

}  // namespace tessera
