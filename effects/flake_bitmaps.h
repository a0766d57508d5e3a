#pragma once

#include "platform/bitmap.h"
#include "platform/symbol.h"

#include <vector>

namespace tessera {

// The flake used when no sample is named or a named one is not in the library:
// a white filled circle of radius 5 centred on its origin.
Symbol defaultFlakeSymbol();

// A sample drawn once at a depth's size and blur: its frame-1 looks scaled by
// size / 6 and blurred, in a transparent bitmap of 1 + ⌊2 blur + w⌋ by
// 1 + ⌊2 blur + h⌋ pixels (w, h: its own unscaled bounds), with its origin at
// (blur + w / 2, blur + h / 2), so a sample centred on its origin sits in the middle.
BitmapPtr renderFlake(const Symbol& sample, double size, double blur);

// Every depth's bitmap of every sample, depth-major: depth × samples + sample.
std::vector<BitmapPtr> renderFlakeBitmaps(const std::vector<const Symbol*>& samples, double blurCoeff);

}  // namespace tessera
