#pragma once

#include "platform/ads/ad_kind.h"
#include "platform/geometry.h"
#include "platform/overlay.h"

namespace tessera {

inline constexpr double bannerHeight = 50;
inline constexpr double standardBannerWidth = 320;

// Centred at the bottom; a smart banner spans the whole width.
inline Rect bannerBox(BannerSize size, StageSize stage) {
    const double width = size == BannerSize::smart ? stage.width : standardBannerWidth;
    return {(stage.width - width) / 2, stage.height - bannerHeight, width, bannerHeight};
}

inline Rect fullScreenBox(StageSize stage) { return {0, 0, stage.width, stage.height}; }

// Top right corner, where mobile ads put theirs.
inline Rect closeButtonBox(StageSize stage) { return {stage.width - 110, 16, 94, 40}; }

}  // namespace tessera
