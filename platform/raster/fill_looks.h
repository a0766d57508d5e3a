#pragma once

#include "platform/geometry.h"
#include "platform/raster/canvas.h"
#include "platform/symbol.h"

namespace tessera {

// Paints the looks a symbol shows on a frame (rectangles, rounded rectangles,
// ellipses and polygons, filled and stroked, with their motion and alpha) onto a
// canvas, bottom first, antialiased by 4 x 4 samples per pixel. Text and picture
// looks need fonts and files and are left out, as are tap areas and children.
void fillLooks(const Symbol& symbol, int frame, const Matrix& symbolToCanvas, Canvas& canvas);

// The same on a new transparent canvas of the given size.
Canvas renderLooks(const Symbol& symbol, int frame, const Matrix& symbolToCanvas, int width, int height);

// What those looks cover on the frame, strokes included, in the symbol's coordinates.
Rect paintedBounds(const Symbol& symbol, int frame);

}  // namespace tessera
