#pragma once

#include "platform/draw_list.h"
#include "platform/geometry.h"
#include "platform/screen_layout.h"

#include <string>

namespace tessera {

// Something a service draws above the stage or in the banner strip (a
// placeholder ad, a rating prompt) and that may take a touch before the stage
// sees it. Points and items are in screen units (ScreenLayout).
class Overlay {
public:
    virtual ~Overlay() = default;
    // Appends its items above whatever is in the list.
    virtual void drawInto(DrawList& out) const = 0;
    // True when the overlay consumed the touch; the stage must not see it.
    virtual bool takeTouch(Point screenPoint) = 0;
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
