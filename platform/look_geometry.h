#pragma once

#include "platform/geometry.h"
#include "platform/symbol.h"

namespace tessera {

// How far through its span a look's motion is on a frame: 0 on the first, 1 on the last.
double motionProgress(const Look& look, int frame);

// The look's own transform on a frame (its motion), in the symbol's coordinates.
Matrix lookMatrix(const Look& look, int frame);
double lookAlpha(const Look& look, int frame);

// Bounds of the look on a frame, in the symbol's coordinates.
Rect lookBounds(const Look& look, int frame);

// Whether a point in the symbol's coordinates lies on the look.
bool lookContains(const Look& look, int frame, Point local);

}  // namespace tessera
