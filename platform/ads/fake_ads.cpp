#include "platform/ads/fake_ads.h"

namespace tessera {

void FakeAds::record(std::string request, bool accepted) {
    if (!accepted) request += " refused";
    requests_.push_back(std::move(request));
}

void FakeAds::initialise(const std::string& bannerUnit) { record("initialise " + bannerUnit); }

void FakeAds::showBanner(BannerSize size) {
    record("banner " + std::string(nameOf(size)));
    banner_ = size;
    bannerReceived_ = false;
}

void FakeAds::destroyBanner() {
    record("destroy banner");
    banner_.reset();
    bannerReceived_ = false;
}

bool FakeAds::load(FullScreenAd ad, const std::string& unit, AfterLoad then) {
    const bool accepted = slot(ad).beginLoad(unit, then == AfterLoad::show);
    record("load " + std::string(nameOf(ad)) + " " + unit + (then == AfterLoad::show ? " and show" : ""), accepted);
    return accepted;
}

bool FakeAds::show(FullScreenAd ad) {
    const bool accepted = slot(ad).beginShow();
    record("show " + std::string(nameOf(ad)), accepted);
    return accepted;
}

void FakeAds::deliverReceived(AdKind kind) {
    if (const auto ad = fullScreenOf(kind)) {
        if (slot(*ad).finishLoad() && slot(*ad).showWhenLoaded()) slot(*ad).beginShow();
    } else {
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
    slot(ad).close();
    notifier_.closed(ad, watchedToEnd);
}

}  // namespace tessera
