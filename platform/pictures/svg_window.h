#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// A rectangle of whole pixels.
struct PixelWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class WindowShapes { all, reachingIt };

// The SVG text with its root element sized and viewed so that drawing it at
// window.width x window.height pixels gives exactly the window of the picture
// stretched to width x height, by default without the shapes that cannot reach
// the window. Nothing when the text has no svg root or no size.
std::optional<std::string> svgWindowText(std::string_view svg, int width, int height, const PixelWindow& window,
                                         WindowShapes shapes = WindowShapes::reachingIt);

}  // namespace tessera
