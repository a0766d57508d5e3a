/*
 * Keeps the picture behind the snow and fades from one to the next. takeNext picks an entry; show
 * freezes the current picture as a snapshot and requests the new one, which pictureLoaded puts in
 * place at alpha 0. stepFade then raises that alpha while draw paints the snapshot beneath. The
 * entry's own countdown starts in show, so loading time counts towards it.
 */
#include "effects/snow_background.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

DrawItem pictureItem(const SnowBackground::Placed& placed, const Matrix& toStage, double alpha) {
    DrawItem item;
    item.shape = Shape::picture;
    item.picture = placed.picture.path.string();
    item.box = {0, 0, static_cast<double>(placed.picture.width), static_cast<double>(placed.picture.height)};
    item.transform = toStage * placed.placement;
    item.alpha = alpha * placed.alpha;
    return item;
}

AreaSize wholePixels(const AreaSize& area) { return {std::floor(area.width), std::floor(area.height)}; }

}  // namespace

// The larger ratio wins, so the picture fills the area and overhangs on one axis. A 400 by 300
// picture in 800 by 480 is scaled by 2 to 800 by 600 and shifted up by 60. The picture's sides
// must not be zero.
Matrix coverFit(const Picture& picture, const AreaSize& area) {
    const double pw = picture.width;
    const double ph = picture.height;
    const double scale = std::max(area.width / pw, area.height / ph);
    return Matrix::translation((area.width - pw * scale) / 2, (area.height - ph * scale) / 2) *
           Matrix::scaling(scale, scale);
}

SnowBackground::SnowBackground(PictureLoader* pictures, int frameRate) : pictures_(pictures), frameRate_(frameRate) {}

// The load callbacks capture this, so a pending request must not outlive the object.
SnowBackground::~SnowBackground() { request_.cancel(); }

void SnowBackground::replaceList(std::vector<BackgroundEntry> entries) {
    entries_ = std::move(entries);
    // A new list carries on from the same position, and starts over only if it is too short for
    // it.
    if (next_ >= entries_.size()) next_ = 0;
}

std::optional<BackgroundEntry> SnowBackground::takeNext() {
    if (entries_.empty()) return std::nullopt;
    const BackgroundEntry entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    return entry;
}

void SnowBackground::show(const BackgroundEntry& entry, const AreaSize& area, double transitionSeconds) {
    area_ = area;
    countdown_ = static_cast<int>(std::floor(entry.seconds * frameRate_));
    // If the last load brought no picture, shown_ is empty and the older snapshot stays.
    if (shown_) {
        snapshot_ = Snapshot{shown_->picture, shown_->placement, wholePixels(area), {1, 1}};
        shown_.reset();
    }
    // Cancelled even when there is no loader, so that an earlier entry's picture does not arrive
    // late and replace this one.
    request_.cancel();
    if (!pictures_) return;
    const std::string url = entry.url;
    // The area is read when the picture arrives, so a resize during loading counts; the transition
    // time is fixed at the request.
    request_ = pictures_->load(
        url, [this, transitionSeconds](const Picture& picture) { pictureLoaded(picture, area_, transitionSeconds); },
        [this, url](const std::string& reason) { pictureFailed(url, reason); });
}

void SnowBackground::pictureLoaded(const Picture& picture, const AreaSize& area, double transitionSeconds) {
    if (picture.width <= 0 || picture.height <= 0) {
        pictureFailed(picture.path.string(), "it has no pixels");
        return;
    }
    fadeSpan_ = frameRate_ * std::max(0.0, transitionSeconds);
    fadeCountdown_ = static_cast<int>(std::floor(fadeSpan_));
    shown_ = Placed{picture, coverFit(picture, area), 0};
}

void SnowBackground::pictureFailed(const std::string& url, const std::string& reason) {
    logLine("snow background \"" + url + "\" did not load: " + reason);
}

void SnowBackground::resize(const AreaSize& area) {
    area_ = area;
    if (shown_) shown_->placement = coverFit(shown_->picture, area);
    // The stretch is measured from the size at freezing, so repeated resizes do not add up: 800
    // wide then and 1200 now gives 1.5.
    if (snapshot_ && fadeCountdown_ >= 0 && snapshot_->size.width > 0 && snapshot_->size.height > 0) {
        snapshot_->stretch = {area.width / snapshot_->size.width, area.height / snapshot_->size.height};
    }
}

void SnowBackground::stepFade() {
    if (fadeCountdown_ < 0) return;
    // Two seconds at 30 frames give a span of 60: the first step sets alpha 0, the 31st 0.5 and
    // the 61st 1. A span of zero shows the picture in full on the first step.
    if (shown_) shown_->alpha = fadeSpan_ > 0 ? 1.0 - fadeCountdown_ / fadeSpan_ : 1.0;
    --fadeCountdown_;
}

bool SnowBackground::countDown() {
    // True only on the call after the count has passed zero: a count of 360 gives false 361 times
    // first. An empty list never asks for a next picture.
    if (countdown_ < 0) return hasList();
    --countdown_;
    return false;
}

std::optional<SnowBackground::Placed> SnowBackground::snapshot() const {
    if (!snapshot_) return std::nullopt;
    return Placed{snapshot_->picture,
                  Matrix::scaling(snapshot_->stretch.x, snapshot_->stretch.y) * snapshot_->placement, 1};
}

void SnowBackground::draw(const Matrix& toStage, double alpha, DrawList& out) const {
    const bool covered = shown_ && shown_->alpha >= 1;
    if (const auto frozen = snapshot(); frozen && !covered) out.push_back(pictureItem(*frozen, toStage, alpha));
    if (shown_ && shown_->alpha > 0) out.push_back(pictureItem(*shown_, toStage, alpha));
}

}  // namespace tessera
