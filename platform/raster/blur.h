#pragma once

#include "platform/raster/canvas.h"

namespace tessera {

// A soft blur of `amount` pixels along each axis, measured like a blur
// filter's: it spreads as far as two box passes of that width (a gaussian of
// variance amount² / 6), approximated by three box passes of fractional width.
// Pixels beyond the edges count as transparent, so leave a margin of `amount`
// to keep all of the alpha. 0 leaves the canvas as it is.
Canvas blurred(const Canvas& source, double amountX, double amountY);

// The radius r of one box pass (weight 1 out to the whole part of r, the
// fraction of r on the next pixel out) whose variance is the one given.
double boxRadiusForVariance(double variance);

}  // namespace tessera
