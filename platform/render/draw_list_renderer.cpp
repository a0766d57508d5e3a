/*
 * Turns a draw list into SDL calls, item by item in list order. An item's transform is joined with
 * the stage's fit to the output; the result places the geometry and sets the resolution of text,
 * curves and SVGs. Upright boxes take SDL's plain copy and fill calls, and other forms go through
 * triangle meshes. Glow and blur are imitated with overlapping translucent layers. Caches hold
 * textures between frames; prepare can request SVGs ahead of draw, and draw ends the frame for the
 * bitmap, shape and SVG caches.
 */
#include "platform/render/draw_list_renderer.h"

#include "platform/pictures/svg_file.h"
#include "platform/render/bitmap_cache.h"
#include "platform/render/outline.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/shape_cache.h"
#include "platform/render/stage_fit.h"
#include "platform/render/svg_cache.h"
#include "platform/render/text_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tessera {
namespace {

constexpr int glowLayers = 4;
constexpr int blurCopies = 9;  // the item and eight neighbours around it

// Alpha multiplies the colour's own and is clamped before it is narrowed to a byte; the other
// channels stay as they are.
SDL_Color tinted(Color colour, double alpha) {
    const double a = std::clamp(colour.a * alpha, 0.0, 255.0);
    return {colour.r, colour.g, colour.b, static_cast<Uint8>(std::lround(a))};
}

SDL_Vertex vertexAt(const Matrix& toPixels, Point p, SDL_Color colour, Point texture = {}) {
    const Point at = toPixels.apply(p);
    return {{static_cast<float>(at.x), static_cast<float>(at.y)},
            colour,
            {static_cast<float>(texture.x), static_cast<float>(texture.y)}};
}

// Points on a full ellipse for this item at its size on the output: about one
// every six pixels, a multiple of four so rounded corners get equal shares.
int curveSegmentsFor(const DrawItem& item, const Matrix& toPixels) {
    // A box 100 x 40 pixels on the output has radius 50, so 53 segments, cut to 52 by the
    // division. The limits 16 and 128 are multiples of four themselves, so the result stays
    // between them.
    const Rect onOutput = toPixels.mapRect(item.box);
    const double radius = std::max(onOutput.w, onOutput.h) / 2;
    const int segments = static_cast<int>(std::ceil(2 * std::numbers::pi * radius / 6));
    return std::clamp(segments, 16, 128) / 4 * 4;
}

// A transform that only moves and stretches (no turn, skew or flip) keeps a box
// a box, which SDL copies and fills whole instead of as two triangles.
bool keepsBoxes(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// Reads only the diagonal of the matrix for the size, so it holds only where keepsBoxes is true.
SDL_FRect boxOnOutput(const Matrix& toPixels, const Rect& r) {
    const Point at = toPixels.apply({r.x, r.y});
    return {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(r.w * toPixels.a),
            static_cast<float>(r.h * toPixels.d)};
}

bool isPlainBox(const DrawItem& item) {
    return item.shape == Shape::rect || (item.shape == Shape::roundRect && item.radius <= 0);
}

// Pixels without an alpha channel drawn at full opacity need no blending.
SDL_BlendMode blendFor(SDL_Texture* texture, Uint8 alpha) {
    Uint32 format = 0;
    // If the query fails the texture counts as having alpha, since blending also draws an opaque
    // one correctly.
    const bool opaque = sdl().QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
                        !SDL_ISPIXELFORMAT_ALPHA(format) && alpha == 255;
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// How many output pixels one item unit covers, averaged over both axes.
double pixelScale(const Matrix& toPixels) { return std::sqrt(std::abs(toPixels.determinant())); }

// A length in stage units expressed in the item's own units along x and y.
Point stageLengthInItem(const Matrix& itemToStage, double dx, double dy) {
    // The lengths of the transformed axes are the item's scales, whatever its turn. At scale 2, 10
    // stage units are 5 item units; an axis scaled to nothing gives 0 in place of a division by
    // zero.
    const double sx = std::hypot(itemToStage.a, itemToStage.b);
    const double sy = std::hypot(itemToStage.c, itemToStage.d);
    return {sx > 0 ? dx / sx : 0, sy > 0 ? dy / sy : 0};
}

// Text wider than the box sticks out evenly on both sides when centred, and on the left when
// aligned right.
double textLeft(const DrawItem& item, double width) {
    switch (item.align) {
        case TextAlign::centre: return item.box.x + (item.box.w - width) / 2;
        case TextAlign::right: return item.box.right() - width;
        case TextAlign::left: break;
    }
    return item.box.x;
}

// The offsets of a blurred item's copies, in stage units.
std::array<Point, blurCopies> blurOffsets(const BlurFilter& blur) {
    // Copies move by half the blur, so a blurX of 8 spreads them from -4 to 4.
    const double x = blur.blurX / 2;
    const double y = blur.blurY / 2;
    return {{{0, 0}, {-x, 0}, {x, 0}, {0, -y}, {0, y}, {-x, -y}, {x, -y}, {-x, y}, {x, y}}};
}

}  // namespace

// Holds what lasts from frame to frame. The caches are built on the same SDL renderer, which this
// struct does not destroy.
struct DrawListRenderer::Parts {
    Parts(SDL_Renderer* renderer, RenderOptions options)
        : renderer(renderer),
          options(options),
          text(renderer, options.fonts),
          pictures(renderer),
          svgs(renderer),
          bitmaps(renderer),
          shapes(renderer) {}

    void fill(const Mesh& mesh, const Matrix& toPixels, SDL_Color colour);
    void fillBox(const SDL_FRect& box, SDL_Color colour);
    void texture(SDL_Texture* texture, const Rect& inItem, const Matrix& toPixels, SDL_Color tint);

    SDL_Texture* pictureFor(const DrawItem& item, const Matrix& toPixels);
    PixelSize svgSizeFor(const DrawItem& item, const Matrix& toPixels) const;
    Matrix fitTo(int outputWidth, int outputHeight);
    void drawItem(const DrawItem& item, const Matrix& stageToPixels);
    void drawBody(const DrawItem& item, const Matrix& toPixels, double alpha);
    void drawShape(const DrawItem& item, const Outline& outline, const Matrix& toPixels, double alpha);
    void drawText(const DrawItem& item, const Matrix& toPixels, Color colour, double alpha, Point shift = {});
    void drawOuterGlow(const DrawItem& item, const Matrix& toPixels, const GlowFilter& glow);
    void drawInnerGlow(const DrawItem& item, const Matrix& toPixels, const GlowFilter& glow);

    SDL_Renderer* renderer;
    RenderOptions options;
    TextCache text;
    PictureCache pictures;
    SvgCache svgs;
    BitmapCache bitmaps;
    ShapeCache shapes;
    Point outputScale{1, 1};           // output pixels per stage unit, this frame
    std::vector<SDL_Vertex> vertices;  // reused between calls
};

void DrawListRenderer::Parts::fill(const Mesh& mesh, const Matrix& toPixels, SDL_Color colour) {
    if (colour.a == 0 || mesh.indices.empty()) return;
    vertices.clear();
    for (const Point& p : mesh.points) vertices.push_back(vertexAt(toPixels, p, colour));
    // The shape cache gets the first try; when it returns false the triangles go straight to SDL.
    if (shapes.draw(vertices, mesh.indices)) return;
    sdl().RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

void DrawListRenderer::Parts::fillBox(const SDL_FRect& box, SDL_Color colour) {
    if (colour.a == 0) return;
    // A fully opaque box simply replaces what is beneath it, so the blending can be skipped.
    sdl().SetRenderDrawBlendMode(renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    sdl().SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    sdl().RenderFillRectF(renderer, &box);
    // Meshes without a texture are drawn with the renderer's blend mode, so leaving NONE set would
    // make later translucent shapes overwrite the background.
    sdl().SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::Parts::texture(SDL_Texture* image, const Rect& r, const Matrix& toPixels, SDL_Color tint) {
    if (tint.a == 0) return;
    // Set on each draw because the same cached texture may be drawn opaque once and faded the next
    // time.
    sdl().SetTextureBlendMode(image, blendFor(image, tint.a));
    if (keepsBoxes(toPixels)) {
        sdl().SetTextureColorMod(image, tint.r, tint.g, tint.b);
        sdl().SetTextureAlphaMod(image, tint.a);
        const SDL_FRect box = boxOnOutput(toPixels, r);
        sdl().RenderCopyF(renderer, image, nullptr, &box);
        return;
    }
    // On this path the tint travels in the vertices, so the texture's own modulation, perhaps left
    // from a box copy, goes back to neutral.
    sdl().SetTextureColorMod(image, 255, 255, 255);
    sdl().SetTextureAlphaMod(image, 255);
    const std::array<SDL_Vertex, 4> corners{
        vertexAt(toPixels, {r.x, r.y}, tint, {0, 0}), vertexAt(toPixels, {r.right(), r.y}, tint, {1, 0}),
        vertexAt(toPixels, {r.right(), r.bottom()}, tint, {1, 1}), vertexAt(toPixels, {r.x, r.bottom()}, tint, {0, 1})};
    // Two triangles that share the diagonal from the top left to the bottom right corner.
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    sdl().RenderGeometry(renderer, image, corners.data(), 4, indices.data(), 6);
}

// A bitmap wins over a picture path, and an SVG path goes to its own cache with a pixel size. Null
// from here makes drawShape paint the item's fill instead.
SDL_Texture* DrawListRenderer::Parts::pictureFor(const DrawItem& item, const Matrix& toPixels) {
    if (item.bitmap) return bitmaps.find(*item.bitmap);
    if (item.picture.empty()) return nullptr;
    if (!isSvgPath(item.picture)) return pictures.find(item.picture);
    const PixelSize size = svgSizeFor(item, toPixels);
    return svgs.find(item.picture, size.width, size.height);
}

// Used by both prepare and pictureFor, so an SVG is requested ahead at the same size it is later
// looked up with. The shifts of blur copies do not alter the size, as only the matrix's scale
// parts are read.
PixelSize DrawListRenderer::Parts::svgSizeFor(const DrawItem& item, const Matrix& toPixels) const {
    return svgPixelSize(item.box.w, item.box.h, std::hypot(toPixels.a, toPixels.b), std::hypot(toPixels.c, toPixels.d),
                        outputScale.x, outputScale.y);
}

void DrawListRenderer::Parts::drawShape(const DrawItem& item, const Outline& outline, const Matrix& toPixels,
                                        double alpha) {
    if (SDL_Texture* picture = pictureFor(item, toPixels)) {
        // White leaves the picture's colours unchanged, so only the alpha has an effect.
        texture(picture, item.box, toPixels, tinted({255, 255, 255, 255}, alpha));
    } else if (isPlainBox(item) && keepsBoxes(toPixels)) {
        fillBox(boxOnOutput(toPixels, item.box), tinted(item.fill, alpha));
    } else {
        fill(fillMesh(outline), toPixels, tinted(item.fill, alpha));
    }
    if (item.strokeWidth > 0) {
        // A stroke 4 wide runs from 2 inside the outline to 2 outside. It comes after the fill or
        // picture so that its inner half stays visible.
        fill(ringMesh(outline, -item.strokeWidth / 2, item.strokeWidth / 2), toPixels, tinted(item.stroke, alpha));
    }
}

void DrawListRenderer::Parts::drawText(const DrawItem& item, const Matrix& toPixels, Color colour, double alpha,
                                       Point shift) {
    const double scale = pixelScale(toPixels);
    if (item.text.empty() || scale <= 0) return;
    // Text is rendered at its size on the output and scaled back below, which keeps it sharp. A
    // font size of 20 at scale 1.5 asks for 30 pixels, and a box 100 wide for a width of 151,
    // where the added pixel gives slack for rounding. A box without width passes 0.
    TextCache::Request request{item.text, std::clamp(static_cast<int>(std::lround(item.fontSize * scale)), 1, 512),
                               item.bold, item.align,
                               item.box.w > 0 ? static_cast<int>(std::ceil(item.box.w * scale)) + 1 : 0};
    const TextCache::Entry* rendered = text.find(request);
    if (!rendered) return;
    // Back to item units, because toPixels scales the placed rectangle up again: 90 rendered
    // pixels at scale 1.5 are 60 units.
    const double width = rendered->width / scale;
    const double height = rendered->height / scale;
    const Rect placed{textLeft(item, width) + shift.x, item.box.y + (item.box.h - height) / 2 + shift.y, width, height};
    texture(rendered->texture.get(), placed, toPixels, tinted(colour, alpha));
}

// A text item is drawn as a shape first, so its fill and stroke lie behind the letters.
void DrawListRenderer::Parts::drawBody(const DrawItem& item, const Matrix& toPixels, double alpha) {
    const Outline outline = outlineOf(item, curveSegmentsFor(item, toPixels));
    drawShape(item, outline, toPixels, alpha);
    if (item.shape == Shape::text) drawText(item, toPixels, item.textColor, alpha);
}

// Layers from the widest and faintest in; where they overlap the halo thickens
// towards the shape.
void DrawListRenderer::Parts::drawOuterGlow(const DrawItem& item, const Matrix& toPixels, const GlowFilter& glow) {
    // Alpha times strength is halved and capped at 1, so alpha 1 reaches its full effect at
    // strength 2. A layer of an opaque item then has 0.35, and four of them overlapping in an
    // opaque colour cover 1 - 0.65^4, about 0.82.
    const double layerAlpha = std::clamp(glow.alpha * glow.strength / 2, 0.0, 1.0) * item.alpha * 0.35;
    const Point reach = stageLengthInItem(item.transform, glow.blurX, glow.blurY);
    const int segments = curveSegmentsFor(item, toPixels);
    for (int layer = glowLayers; layer >= 1; --layer) {
        const double part = static_cast<double>(layer) / glowLayers;
        if (item.shape == Shape::text) {
            // Text has no outline here to grow, so nine shifted copies stand in for a wider one,
            // at half the alpha because they overlap one another. The offsets are in item units
            // this time, as drawText adds them before the transform.
            for (const Point& offset : blurOffsets({reach.x * part, reach.y * part})) {
                drawText(item, toPixels, glow.color, layerAlpha / 2, offset);
            }
            continue;
        }
        fill(fillMesh(grownOutline(item, reach.x * part, reach.y * part, segments)), toPixels,
             tinted(glow.color, layerAlpha));
    }
}

void DrawListRenderer::Parts::drawInnerGlow(const DrawItem& item, const Matrix& toPixels, const GlowFilter& glow) {
    if (item.shape == Shape::text) return;
    const double layerAlpha = std::clamp(glow.alpha * glow.strength / 2, 0.0, 1.0) * item.alpha * 0.35;
    const Point reach = stageLengthInItem(item.transform, glow.blurX, glow.blurY);
    const Outline outline = outlineOf(item, curveSegmentsFor(item, toPixels));
    for (int layer = glowLayers; layer >= 1; --layer) {
        // The smaller reach sets the depth on both axes. Reaches of 8 and 6 give rings 6, 4.5, 3
        // and 1.5 deep, all starting at the outline, so the glow is strongest at the edge and
        // fades inwards.
        const double depth = std::min(reach.x, reach.y) * layer / glowLayers;
        fill(ringMesh(outline, -depth, 0), toPixels, tinted(glow.color, layerAlpha));
    }
}

void DrawListRenderer::Parts::drawItem(const DrawItem& item, const Matrix& stageToPixels) {
    const Matrix toPixels = stageToPixels * item.transform;
    // An item squeezed to a line or point covers nothing, and later steps divide by its scale.
    if (!toPixels.invertible() || item.alpha <= 0) return;
    // The outer glow goes beneath the body, which hides its middle; the inner glow comes last, as
    // the body would cover it.
    if (item.glow && !item.glow->inner) drawOuterGlow(item, toPixels, *item.glow);
    if (item.blur && (item.blur->blurX > 0 || item.blur->blurY > 0)) {
        // Copies that together reach the item's own opacity in the middle.
        const double alpha = std::min(item.alpha, 0.98);
        // Solves 1 - (1 - copyAlpha)^9 = alpha. For 0.98 a copy gets about 0.35.
        const double copyAlpha = 1 - std::pow(1 - alpha, 1.0 / blurCopies);
        for (const Point& offset : blurOffsets(*item.blur)) {
            // The shift stands between the stage and the item's transform, so the blur keeps its
            // stage directions and size however the item is turned or scaled.
            drawBody(item, stageToPixels * Matrix::translation(offset.x, offset.y) * item.transform, copyAlpha);
        }
    } else {
        drawBody(item, toPixels, item.alpha);
    }
    if (item.glow && item.glow->inner) drawInnerGlow(item, toPixels, *item.glow);
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, RenderOptions options)
    : parts_(std::make_unique<Parts>(renderer, std::move(options))) {}

// Defined after Parts because deleting it needs the full type.
DrawListRenderer::~DrawListRenderer() = default;

std::uint64_t DrawListRenderer::svgRasterisations() const { return parts_->svgs.rasterisations(); }

std::size_t DrawListRenderer::svgsComing() const { return parts_->svgs.coming(); }

// Also stores outputScale, which svgSizeFor reads, so it has to run before an item is sized.
// prepare and draw both start with it; given the same output size they arrive at the same SVG
// sizes.
Matrix DrawListRenderer::Parts::fitTo(int outputWidth, int outputHeight) {
    const Matrix stageToPixels = StageFit(options.width, options.height, outputWidth, outputHeight).toOutput();
    outputScale = {stageToPixels.a, stageToPixels.d};
    return stageToPixels;
}

// Draws nothing and only passes on the SVGs the list will need. Items at zero alpha are included,
// although drawItem skips them.
void DrawListRenderer::prepare(const DrawList& list, int outputWidth, int outputHeight) {
    const Matrix stageToPixels = parts_->fitTo(outputWidth, outputHeight);
    for (const DrawItem& item : list) {
        // Follows the order of choice in pictureFor: with a bitmap set, the picture path is not
        // used.
        if (item.bitmap || !isSvgPath(item.picture)) continue;
        const Matrix toPixels = stageToPixels * item.transform;
        if (!toPixels.invertible()) continue;
        const PixelSize size = parts_->svgSizeFor(item, toPixels);
        parts_->svgs.prepare(item.picture, size.width, size.height);
    }
}

void DrawListRenderer::draw(const DrawList& list, int outputWidth, int outputHeight) {
    SDL_Renderer* renderer = parts_->renderer;
    const Color& background = parts_->options.background;
    sdl().SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    sdl().SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    sdl().RenderClear(renderer);
    // The items rely on blending being on; fillBox restores this mode after its own changes.
    sdl().SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const Matrix stageToPixels = parts_->fitTo(outputWidth, outputHeight);
    for (const DrawItem& item : list) parts_->drawItem(item, stageToPixels);
    // Has to follow the last item, so that entries used in this frame are marked before old ones
    // are dropped.
    parts_->bitmaps.endFrame();
    parts_->shapes.endFrame();
    parts_->svgs.endFrame();
}

}  // namespace tessera
