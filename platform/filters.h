/*
 * Plain settings for glow and blur, compared field by field, which draw items carry as optional
 * values.
 */
#pragma once

#include "platform/color.h"

namespace tessera {

struct GlowFilter {
    Color color{255, 255, 255, 255};
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    bool inner = false;
    bool operator==(const GlowFilter&) const = default;
};

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    bool operator==(const BlurFilter&) const = default;
};

}  // namespace tessera
