/*
 * Turns a tree of live clips, or a symbol straight from the library, into a flat list of items.
 * Both walkers go depth first and add a symbol's own looks before its children, so children lie on
 * top. Each level folds its transform and alpha into an Inherited value for the level below, and
 * itemFor joins that value with one look.
 */
#include "platform/draw_list.h"

#include "platform/clip.h"
#include "platform/look_geometry.h"

namespace tessera {
namespace {

// What a level hands down: transform and alpha are running products, while each filter is a single
// value that a nearer clip replaces.
struct Inherited {
    Matrix transform;
    double alpha = 1;
    std::optional<GlowFilter> glow;
    std::optional<BlurFilter> blur;
};

DrawItem itemFor(const Look& look, int frame, const Inherited& from, const std::string& text,
                 const std::string& assetsRoot) {
    DrawItem item;
    item.shape = look.shape;
    // The look's matrix applies first, then the chain of clips around it.
    item.transform = from.transform * lookMatrix(look, frame);
    item.box = look.box;
    item.points = look.points;
    item.radius = look.radius;
    item.fill = look.fill;
    item.stroke = look.stroke;
    item.strokeWidth = look.strokeWidth;
    item.text = text;
    item.fontSize = look.fontSize;
    item.textColor = look.textColor;
    item.align = look.align;
    item.bold = look.bold;
    if (!look.picture.empty()) item.picture = assetsRoot + "/" + look.picture;
    item.alpha = from.alpha * lookAlpha(look, frame);
    item.glow = from.glow;
    item.blur = from.blur;
    return item;
}

void walk(const Clip& clip, const Inherited& parent, const std::string& assetsRoot, DrawList& out) {
    if (!clip.visible()) return;
    // A clip at alpha 0.5 inside a parent at 0.5 passes on 0.25. Its own filter, if set, hides the
    // inherited one instead of adding to it.
    Inherited here{parent.transform * clip.localMatrix(), parent.alpha * clip.alpha(),
                   clip.glow() ? clip.glow() : parent.glow, clip.blur() ? clip.blur() : parent.blur};
    // Alpha only multiplies on the way down, so the whole subtree can be skipped.
    if (here.alpha <= 0) return;
    const int frame = clip.currentFrame();
    const Look* field = clip.symbol().textField();
    for (const Look& look : clip.symbol().looks) {
        if (look.tapArea || !look.frames.contains(frame)) continue;
        // The text field is recognised by address, so the loop must go over looks by reference.
        // That look shows the clip's current text, the others their authored text.
        DrawItem item = itemFor(look, frame, here, &look == field ? clip.text() : look.text, assetsRoot);
        if (item.alpha > 0) out.push_back(std::move(item));
    }
    // Called between looks and children, so what a clip draws itself lies above its looks and
    // below its children.
    clip.drawOwn(here.transform, here.alpha, out);
    for (const auto& child : clip.children()) walk(*child, here, assetsRoot, out);
}

void walkSymbol(const Library& library, const Symbol& symbol, int frame, const Inherited& here,
                const std::string& assetsRoot, DrawList& out) {
    for (const Look& look : symbol.looks) {
        if (look.tapArea || !look.frames.contains(frame)) continue;
        DrawItem item = itemFor(look, frame, here, look.text, assetsRoot);
        if (item.alpha > 0) out.push_back(std::move(item));
    }
    for (const ChildPlacement& placement : symbol.children) {
        const Symbol* child = library.find(placement.symbol);
        if (!child || !placement.visible || !placement.frames.contains(frame)) continue;
        const Inherited below{
            here.transform * placementMatrix(placement, *child), here.alpha * placement.alpha, {}, {}};
        if (below.alpha > 0) walkSymbol(library, *child, 1, below, assetsRoot, out);
    }
}

}  // namespace

void flattenSymbolInto(const Library& library, const Symbol& symbol, int frame, const Matrix& toStage, DrawList& out) {
    walkSymbol(library, symbol, frame, Inherited{toStage, 1, {}, {}}, library.assetsRoot().string(), out);
}

DrawItem bitmapItem(BitmapPtr bitmap, const Rect& box, const Matrix& toStage, double alpha) {
    DrawItem item;
    item.shape = Shape::picture;
    item.bitmap = std::move(bitmap);
    item.box = box;
    item.transform = toStage;
    item.alpha = alpha;
    return item;
}

DrawList flatten(const Clip& root, const std::string& assetsRoot) {
    DrawList list;
    flattenInto(root, assetsRoot, list);
    return list;
}

void flattenInto(const Clip& root, const std::string& assetsRoot, DrawList& out) {
    walk(root, Inherited{}, assetsRoot, out);
}

}  // namespace tessera
