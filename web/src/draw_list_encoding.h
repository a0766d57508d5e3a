#pragma once

#include "platform/draw_list.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessera {

// The draw list as flat numbers the page reads straight from the module's
// memory (web/page/renderer.js reads the same layout). Each item is a fixed
// header followed by its points; texts and picture paths are numbered once and
// the page learns each new one as it first appears.
namespace slot {
enum : int {
    shape,
    a,
    b,
    c,
    d,
    tx,
    ty,
    x,
    y,
    w,
    h,
    radius,
    fillR,
    fillG,
    fillB,
    fillA,
    strokeR,
    strokeG,
    strokeB,
    strokeA,
    strokeWidth,
    text,
    fontSize,
    textR,
    textG,
    textB,
    textA,
    align,
    bold,
    picture,
    bitmapId,
    bitmapVersion,
    bitmapWidth,
    bitmapHeight,
    bitmapPixels,
    alpha,
    glow,
    glowR,
    glowG,
    glowB,
    glowA,
    glowAlpha,
    glowBlurX,
    glowBlurY,
    glowStrength,
    blur,
    blurX,
    blurY,
    points,
    header  // the number of slots before the points
};
}

class DrawListEncoder {
public:
    // Replaces the previous frame's numbers; bitmaps' pixels stay readable
    // until the next call.
    const std::vector<double>& encode(const DrawList& list);
    const std::vector<double>& numbers() const { return numbers_; }
    // Texts numbered since the last call with their numbers; then forgotten.
    // Numbers start again from 0 when too many texts were seen.
    std::vector<std::pair<int, std::string>> takeNewTexts();

private:
    double textNumber(const std::string& text);
    void encodeItem(const DrawItem& item);

    std::vector<double> numbers_;
    std::unordered_map<std::string, int> numbered_;
    std::vector<std::pair<int, std::string>> newTexts_;
    std::vector<BitmapPtr> heldBitmaps_;  // alive while the page reads their pixels
};

}  // namespace tessera
