/*
 * Keeps a snow field as one layer of flakes per depth and lists a bitmap for each flake on top of
 * the background picture. Settings only gather until initialise() turns them into samples and
 * layers; load() triggers that itself if the setup has not. From then on each stepFrame() advances
 * the drift, applies a requested size, steps the fade, moves the flakes and counts towards the
 * next picture, in that order. Drawing reads this state and changes nothing but the bitmap cache,
 * which it fills on first use.
 */
#include "effects/snow_effect.h"

#include "effects/flake_bitmaps.h"
#include "effects/snow_depths.h"
#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/runtime.h"

#include <algorithm>

namespace tessera {
namespace {

// A side that was empty has no ratio to scale by.
float ratio(double now, double before) { return before > 0 ? static_cast<float>(now / before) : 1.0f; }

}  // namespace

// requested_ copies size_, so size_ must stay declared before it. Starting equal, they cause no
// resize until a width or height is set.
SnowEffect::SnowEffect(const ClipInit& init, SnowServices services)
    : Clip(init),
      size_{init.runtime->stage().width(), init.runtime->stage().height()},
      requested_(size_),
      random_(services.seed),
      defaultFlake_(defaultFlakeSymbol()),
      background_(services.pictures, init.runtime->clock().frameRate()) {
    if (totalFrames() < 2) {
        logLine("snow effect \"" + symbolName() + "\" has one frame, so its snow stands still; give it 2 frames");
    }
    addFrameScript(1, [this] { stepFrame(); });
    addFrameScript(2, [this] { stepFrame(); });
    setMouseEnabled(false);
    setMouseChildren(false);
}

// The loop ends only because dispose() takes a child out of children().
void SnowEffect::onConstructed() {
    while (!children().empty()) children().back()->dispose();
    setScale(1);
}

void SnowEffect::setComponentInspectorSetting(bool applying) {
    if (!applying && !initialised_) initialise();
}

void SnowEffect::initialise() {
    initialised_ = true;
    // The default 1000 becomes 1 + 1000 / 32 = 32 flakes per layer, 1024 in all; zero or less
    // still gives one per layer. The setting is overwritten, so a second run would shrink it to 2;
    // initialised_ prevents that.
    numOfFlakes_ = 1 + std::max(0, numOfFlakes_) / kSnowDepths;
    samples_ = resolveSamples();
    // The bitmaps are rendered later, so this copy keeps a setBlurCoeff() made in between from
    // changing them.
    samplesBlur_ = blurCoeff_;
    flakeBitmaps_.clear();
    layers_.clear();
    layers_.reserve(kSnowDepths);
    for (int depth = 0; depth < kSnowDepths; ++depth) {
        layers_.push_back(makeLayer(depth, static_cast<std::size_t>(numOfFlakes_), samples_.size()));
    }
}

const std::vector<BitmapPtr>& SnowEffect::flakeBitmaps() const {
    // Before initialise() there are no samples and the result is empty, but there are no layers to
    // index it either.
    if (flakeBitmaps_.empty() && !samples_.empty()) flakeBitmaps_ = renderFlakeBitmaps(samples_, samplesBlur_);
    return flakeBitmaps_;
}

std::vector<const Symbol*> SnowEffect::resolveSamples() const {
    if (flakeSamples_.empty()) return {&defaultFlake_};
    std::vector<const Symbol*> samples(flakeSamples_.size());
    for (std::size_t i = flakeSamples_.size(); i-- > 0;) {
        const Symbol* const found = runtime().library().find(flakeSamples_[i]);
        // An unknown name keeps its slot with the default flake. The list is thus never empty,
        // which makeLayer() needs for its remainder.
        samples[i] = found ? found : &defaultFlake_;
    }
    return samples;
}

// Keeps the top 24 of the 32 random bits and divides by 2^24, so the largest result is 16777215 /
// 16777216, still below 1 when stored as a float.
double SnowEffect::uniform() { return static_cast<double>(random_() >> 8) * (1.0 / 16777216.0); }

FlakeLayer SnowEffect::makeLayer(int depth, std::size_t count, std::size_t samples) {
    const double size = flakeSize(depth);
    FlakeLayer layer;
    layer.x.resize(count);
    layer.y.resize(count);
    layer.speed.resize(count);
    layer.bitmap.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Bitmaps are grouped by depth, then by sample: with 3 samples, flake 4 at depth 2 uses 2
        // * 3 + 4 % 3 = 7. renderFlakeBitmaps() has to return them in this order.
        layer.bitmap[i] = static_cast<std::uint32_t>(static_cast<std::size_t>(depth) * samples + i % samples);
        layer.x[i] = static_cast<float>(uniform() * size_.width);
        layer.y[i] = static_cast<float>(uniform() * size_.height);
        // The drift lies between minus and plus one flake size: up to 6 on the nearest layer,
        // about 0.49 on the farthest.
        layer.speed[i] = static_cast<float>(size * (2 * uniform() - 1));
    }
    return layer;
}

void SnowEffect::load(std::string_view xmlList) {
    std::string error;
    std::optional<std::vector<BackgroundEntry>> entries = parseBackgroundList(xmlList, error);
    if (!entries) {
        logLine("snow effect \"" + name() + "\": the background list is not XML (" + error + "); it stays as it was");
        // Snow should fall even when its list cannot be read, so the component still starts.
        if (!initialised_) initialise();
        return;
    }
    load(std::move(*entries));
}

void SnowEffect::load(std::vector<BackgroundEntry> entries) {
    background_.replaceList(std::move(entries));
    load();
}

void SnowEffect::load() {
    if (!initialised_) initialise();
    showNext();
}

void SnowEffect::showNext() {
    const std::optional<BackgroundEntry> entry = background_.takeNext();
    if (!entry) return;
    // An entry without wind or gravity leaves the running tween alone.
    if (entry->wind) setWind(*entry->wind);
    if (entry->gravity) setGravity(*entry->gravity);
    background_.show(*entry, size_, transitionDuration_);
}

void SnowEffect::stepFrame() {
    // Layers do not exist before initialise(), and moveFlakes() indexes all 32 of them.
    if (!initialised_) return;
    drift_.step();
    const Ratios ratios = applyRequestedSize();
    background_.stepFade();
    moveFlakes(ratios);
    if (background_.countDown()) showNext();
}

SnowEffect::Ratios SnowEffect::applyRequestedSize() {
    if (requested_ == size_) return {};
    const Ratios ratios{ratio(requested_.width, size_.width), ratio(requested_.height, size_.height)};
    size_ = requested_;
    background_.resize(size_);
    // moveFlakes() flips this to 1, so the far layers move in this very frame. On a skipped frame
    // they would miss the ratios, which are handed over only once, and stay spread over the old
    // size.
    parity_ = 0;
    return ratios;
}

void SnowEffect::moveFlakes(const Ratios& ratios) {
    parity_ = 1 - parity_;
    const double wind = drift_.wind();
    const double gravity = drift_.gravity();
    for (int depth = 0; depth < kSnowDepths; ++depth) {
        const bool everyFrame = depth < kEveryFrameDepths;
        // Layers 8 to 31 move when parity is 1, with 2 steps at once, so their average speed
        // matches one step per frame.
        if (!everyFrame && parity_ != 1) continue;
        const double size = flakeSize(depth);
        const LayerMove move{static_cast<float>(size * wind),
                             static_cast<float>(size * gravity),
                             everyFrame ? 1 : 2,
                             static_cast<float>(size_.width),
                             static_cast<float>(size_.height),
                             ratios.x,
                             ratios.y};
        moveLayer(layers_[static_cast<std::size_t>(depth)], move);
    }
}

void SnowEffect::drawOwn(const Matrix& toStage, double alpha, std::vector<DrawItem>& out) const {
    background_.draw(toStage, alpha, out);
    drawFlakes(toStage, alpha, out);
}

void SnowEffect::drawFlakes(const Matrix& toStage, double alpha, std::vector<DrawItem>& out) const {
    for (const FlakeLayer& layer : layers_) {
        for (std::size_t i = 0; i < layer.size(); ++i) {
            const BitmapPtr& bitmap = flakeBitmaps()[layer.bitmap[i]];
            const Rect box{layer.x[i], layer.y[i], static_cast<double>(bitmap->width()),
                           static_cast<double>(bitmap->height())};
            out.push_back(bitmapItem(bitmap, box, toStage, alpha));
        }
    }
}

}  // namespace tessera
