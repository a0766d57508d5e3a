#pragma once

namespace tessera {

enum class Ease { linear, quadOut, bounceOut, sineIn };

// Maps progress in [0, 1] to eased progress; 0 and 1 map to themselves.
double applyEase(Ease ease, double t);

}  // namespace tessera
