#pragma once

#include "platform/ads/ad_notifier.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/full_screen_slot.h"
#include "platform/overlay.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

// A scripted ad service for tests: records every request in order and answers
// only when the test says so (or by its fill setting), through the event queue.
// Loads follow the same refusal rules as a real service. An unsupported one
// records what it is asked (marked " unsupported") and does nothing. A banner
// that was received stands in the strip below the stage as the window's does,
// drawn and taking the touches there.
class FakeAds final : public AdService, public Overlay {
public:
    explicit FakeAds(EventQueue& events, bool supported = true, ScreenLayout screen = {})
        : events_(events), notifier_(events), supported_(supported), screen_(screen) {}

    // How the fake answers requests by itself: not at all (the test answers),
    // every request filled, or every request failed; answers come on a later
    // turn of the event queue, as a real service's do.
    enum class Fill { manual, fill, noFill };
    // A fill or no-fill answers the requests already waiting too.
    void setFill(Fill fill);
    // A full-screen ad that shows is closed by the player at once (watched).
    // Dismissing also closes an ad that shows now.
    void setDismissOnShow(bool dismiss);
    // The full-screen ads shown since the last call, oldest first.
    std::vector<std::string> takeShown();

    bool supported() const override { return supported_; }
    void initialise(const std::string& bannerUnit) override;
    void subscribe(AdEvents events) override { notifier_.subscribe(std::move(events)); }
    void showBanner(BannerSize size) override;
    void destroyBanner() override;
    bool load(FullScreenAd ad, const std::string& unit, AfterLoad then) override;
    bool isReady(FullScreenAd ad) const override { return slot(ad).ready(); }
    bool showing(FullScreenAd ad) const override { return slot(ad).showing(); }
    bool show(FullScreenAd ad) override;

    void drawInto(DrawList& out) const override;
    bool takeTouch(Point screenPoint) override;

    // "initialise UNIT", "banner smart", "destroy banner", "load rewarded UNIT",
    // "load interstitial UNIT and show", "show interstitial"; " refused" is
    // added to a request the rules turned down.
    const std::vector<std::string>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    // The service's answers. A loading full-screen ad becomes ready (or shows,
    // when it was asked to) or idle; the event is posted in any case.
    void deliverReceived(AdKind kind);
    void deliverFailed(AdKind kind);
    // The player closes the showing ad.
    void deliverClosed(FullScreenAd ad, bool watchedToEnd = true);

    FullScreenSlot::State state(FullScreenAd ad) const { return slot(ad).state(); }
    const std::string& loadedUnit(FullScreenAd ad) const { return slot(ad).unit(); }
    std::optional<BannerSize> banner() const { return banner_; }
    bool bannerShown() const { return banner_ && bannerReceived_; }

private:
    FullScreenSlot& slot(FullScreenAd ad) { return slots_[static_cast<std::size_t>(ad)]; }
    const FullScreenSlot& slot(FullScreenAd ad) const { return slots_[static_cast<std::size_t>(ad)]; }
    void record(std::string request, bool accepted = true);
    void answerLater(AdKind kind);
    void noteShown(FullScreenAd ad);

    EventQueue& events_;
    AdNotifier notifier_;
    bool supported_;
    ScreenLayout screen_;
    std::vector<std::string> requests_;
    std::vector<std::string> shown_;
    Fill fill_ = Fill::manual;
    bool dismissOnShow_ = false;
    std::optional<BannerSize> banner_;
    bool bannerReceived_ = false;
    std::array<FullScreenSlot, 2> slots_{};
};

}  // namespace tessera
