/*
 * Imitates an ad service in memory. Requests are logged with their outcome, and an accepted load
 * or banner request may get an answer through answerLater(), which queues one of the deliver
 * functions. Those first change the slot or banner state and then pass the event to the notifier,
 * which posts it in turn. A test can call the deliver functions itself to decide the moment and
 * the result.
 */
#include "platform/ads/fake_ads.h"

#include "platform/ads/simulated_ad_layout.h"

namespace tessera {

void FakeAds::record(std::string request, bool accepted) {
    if (!supported_) request += " unsupported";
    else if (!accepted) request += " refused";
    requests_.push_back(std::move(request));
}

void FakeAds::answerLater(AdKind kind) {
    if (fill_ == Fill::manual) return;
    // The fill setting is read again when the queued step runs, so a switch to manual in between
    // drops the answer. The step captures `this`, so the fake must outlive it.
    events_.post([this, kind] {
        if (fill_ == Fill::fill) deliverReceived(kind);
        else if (fill_ == Fill::noFill) deliverFailed(kind);
    });
}

void FakeAds::setFill(Fill fill) {
    fill_ = fill;
    // Only requests still waiting are answered: a banner already received or a slot that is not
    // loading is left alone.
    if (banner_ && !bannerReceived_) answerLater(AdKind::banner);
    for (const FullScreenAd ad : {FullScreenAd::interstitial, FullScreenAd::rewarded}) {
        if (slot(ad).loading()) answerLater(kindOf(ad));
    }
}

void FakeAds::setDismissOnShow(bool dismiss) {
    dismissOnShow_ = dismiss;
    if (!dismiss) return;
    for (const FullScreenAd ad : {FullScreenAd::interstitial, FullScreenAd::rewarded}) {
        if (slot(ad).showing()) events_.post([this, ad] { deliverClosed(ad, true); });
    }
}

void FakeAds::noteShown(FullScreenAd ad) {
    shown_.emplace_back(nameOf(ad));
    if (dismissOnShow_) events_.post([this, ad] { deliverClosed(ad, true); });
}

std::vector<std::string> FakeAds::takeShown() {
    std::vector<std::string> shown;
    shown.swap(shown_);
    return shown;
}

void FakeAds::initialise(const std::string& bannerUnit) { record("initialise " + bannerUnit); }

void FakeAds::showBanner(BannerSize size) {
    record("banner " + std::string(nameOf(size)));
    if (!supported_) return;
    banner_ = size;
    bannerReceived_ = false;
    answerLater(AdKind::banner);
}

void FakeAds::destroyBanner() {
    record("destroy banner");
    if (!supported_) return;
    banner_.reset();
    bannerReceived_ = false;
}

bool FakeAds::load(FullScreenAd ad, const std::string& unit, AfterLoad then) {
    // An unsupported service stops at the first operand and leaves the slot untouched. The log
    // line comes after, since it needs the outcome, as in "load rewarded UNIT and show refused".
    const bool accepted = supported_ && slot(ad).beginLoad(unit, then == AfterLoad::show);
    record("load " + std::string(nameOf(ad)) + " " + unit + (then == AfterLoad::show ? " and show" : ""), accepted);
    if (accepted) answerLater(kindOf(ad));
    return accepted;
}

bool FakeAds::show(FullScreenAd ad) {
    const bool accepted = supported_ && slot(ad).beginShow();
    record("show " + std::string(nameOf(ad)), accepted);
    if (accepted) noteShown(ad);
    return accepted;
}

void FakeAds::drawInto(DrawList& out) const {
    if (bannerShown()) appendBanner(out, bannerBox(*banner_, screen_));
}

bool FakeAds::takeTouch(Point screenPoint) {
    // bannerShown() is tested first because it guarantees that `banner_` holds a size to
    // dereference.
    return bannerShown() && bannerBox(*banner_, screen_).contains(screenPoint);
}

void FakeAds::deliverReceived(AdKind kind) {
    if (const auto ad = fullScreenOf(kind)) {
        // The order matters: the load has to finish before the show can begin, and the ad counts
        // as shown only if beginShow() agrees.
        if (slot(*ad).finishLoad() && slot(*ad).showWhenLoaded() && slot(*ad).beginShow()) noteShown(*ad);
    } else {
        // An answer that arrives after destroyBanner() finds no banner and must not mark one as
        // received.
        bannerReceived_ = banner_.has_value();
    }
    notifier_.received(kind);
}

void FakeAds::deliverFailed(AdKind kind) {
    if (const auto ad = fullScreenOf(kind)) {
        slot(*ad).failLoad();
    } else {
        banner_.reset();
        bannerReceived_ = false;
    }
    notifier_.failed(kind);
}

void FakeAds::deliverClosed(FullScreenAd ad, bool watchedToEnd) {
    // The slot is closed before the event is posted, so a handler sees the ad gone and can request
    // the next one.
    slot(ad).close();
    notifier_.closed(ad, watchedToEnd);
}

}  // namespace tessera
