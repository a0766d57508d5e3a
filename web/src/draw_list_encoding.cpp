/*
 * Turns a frame's draw list into one flat array of doubles, with a small number in place of each
 * distinct text or picture path. encode walks the list, encodeItem appends one record per item,
 * and textNumber queues a string for takeNewTexts the first time it is numbered. Records carry
 * only the numbers, so new texts have to be taken after a frame is encoded and before the next
 * encode, which may drop them and number afresh.
 */
#include "draw_list_encoding.h"

#include <array>
#include <cstdint>
#include <utility>

namespace tessera {
namespace {

// Texts seen so far are kept; past this many the page and the encoder start over.
constexpr std::size_t mostTexts = 4096;

void putColour(double* at, Color colour) {
    at[0] = colour.r;
    at[1] = colour.g;
    at[2] = colour.b;
    at[3] = colour.a;
}

}  // namespace

double DrawListEncoder::textNumber(const std::string& text) {
    const auto found = numbered_.find(text);
    if (found != numbered_.end()) return found->second;
    const int number = static_cast<int>(numbered_.size());
    numbered_.emplace(text, number);
    newTexts_.emplace_back(number, text);
    return number;
}

void DrawListEncoder::encodeItem(const DrawItem& item) {
    const std::size_t start = numbers_.size();
    // The zeros stand for whatever is not written below, such as glow 0 or blur 0 for no effect.
    // The pointer is taken after the resize, which may move the array. An item with 3 points takes
    // 49 + 6 = 55 numbers.
    numbers_.resize(start + slot::header + item.points.size() * 2, 0);
    double* n = numbers_.data() + start;
    n[slot::shape] = static_cast<double>(item.shape);
    n[slot::a] = item.transform.a;
    n[slot::b] = item.transform.b;
    n[slot::c] = item.transform.c;
    n[slot::d] = item.transform.d;
    n[slot::tx] = item.transform.tx;
    n[slot::ty] = item.transform.ty;
    n[slot::x] = item.box.x;
    n[slot::y] = item.box.y;
    n[slot::w] = item.box.w;
    n[slot::h] = item.box.h;
    n[slot::radius] = item.radius;
    putColour(n + slot::fillR, item.fill);
    putColour(n + slot::strokeR, item.stroke);
    n[slot::strokeWidth] = item.strokeWidth;
    // 0 is a valid text number, so -1 marks none. Picture paths draw from the same numbering.
    n[slot::text] = item.text.empty() ? -1 : textNumber(item.text);
    n[slot::fontSize] = item.fontSize;
    putColour(n + slot::textR, item.textColor);
    n[slot::align] = static_cast<double>(item.align);
    n[slot::bold] = item.bold ? 1 : 0;
    n[slot::picture] = item.picture.empty() ? -1 : textNumber(item.picture);
    n[slot::bitmapId] = -1;
    if (item.bitmap && item.bitmap->width() > 0 && item.bitmap->height() > 0) {
        n[slot::bitmapId] = static_cast<double>(item.bitmap->id());
        n[slot::bitmapVersion] = static_cast<double>(item.bitmap->version());
        n[slot::bitmapWidth] = item.bitmap->width();
        n[slot::bitmapHeight] = item.bitmap->height();
        // A double holds whole numbers exactly up to 2^53, so a 32-bit address survives the
        // conversion.
        n[slot::bitmapPixels] = static_cast<double>(reinterpret_cast<std::uintptr_t>(item.bitmap->pixels().data()));
    }
    n[slot::alpha] = item.alpha;
    if (item.glow) {
        n[slot::glow] = item.glow->inner ? 2 : 1;
        putColour(n + slot::glowR, item.glow->color);
        n[slot::glowAlpha] = item.glow->alpha;
        n[slot::glowBlurX] = item.glow->blurX;
        n[slot::glowBlurY] = item.glow->blurY;
        n[slot::glowStrength] = item.glow->strength;
    }
    if (item.blur) {
        n[slot::blur] = 1;
        n[slot::blurX] = item.blur->blurX;
        n[slot::blurY] = item.blur->blurY;
    }
    n[slot::points] = static_cast<double>(item.points.size());
    double* point = n + slot::header;
    for (const Point& p : item.points) {
        *point++ = p.x;
        *point++ = p.y;
    }
}

const std::vector<double>& DrawListEncoder::encode(const DrawList& list) {
    // Checked only between frames, so a number keeps one meaning within a frame; 4096 texts pass,
    // 4097 clear.
    if (numbered_.size() > mostTexts) {
        numbered_.clear();
        newTexts_.clear();
    }
    numbers_.clear();
    heldBitmaps_.clear();
    for (const DrawItem& item : list) {
        encodeItem(item);
        if (item.bitmap) heldBitmaps_.push_back(item.bitmap);
    }
    return numbers_;
}

std::vector<std::pair<int, std::string>> DrawListEncoder::takeNewTexts() { return std::exchange(newTexts_, {}); }

}  // namespace tessera
