#pragma once

#include "platform/ads/ad_kind.h"
#include "platform/draw_list.h"
#include "platform/geometry.h"
#include "platform/screen_layout.h"

namespace tessera {

inline constexpr double standardBannerWidth = 320;

// In the strip below the stage, centred; a smart banner spans the whole width.
inline Rect bannerBox(BannerSize size, const ScreenLayout& screen) {
    const double width = size == BannerSize::smart ? screen.width : standardBannerWidth;
    return {(screen.width - width) / 2, screen.stageHeight, width, screen.stripHeight};
}

// A full-screen ad covers the strip too, as it covers a phone's whole screen.
inline Rect fullScreenBox(const ScreenLayout& screen) { return screen.whole(); }

// Top right corner, where mobile ads put theirs.
inline Rect closeButtonBox(const ScreenLayout& screen) { return {screen.width - 110, 16, 94, 40}; }

// The placeholder picture of a banner that stands in its box.
void appendBanner(DrawList& out, const Rect& box);

}  // namespace tessera
