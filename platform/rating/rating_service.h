#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tessera {

using OpenUrl = std::function<void(const std::string& url)>;

// The store's rating prompt and when it may ask.
struct RatingPrompt {
    std::string storeId;
    std::string title;
    std::string message;
    std::string rateButton;
    std::string laterButton;
    std::string neverButton;
    int daysUntilPrompt = 0;      // since the first reported launch
    int launchesUntilPrompt = 3;  // the prompt comes on this launch at the earliest
    int daysBeforeReminding = 0;  // after "later", before counting launches leads to it again
};

enum class RatingChoice { rate, later, never };

// Each handler runs from the event queue; an unset one is skipped.
struct RatingEvents {
    std::function<void(RatingChoice)> chosen{};
    std::function<void()> shown{};
};

class RatingService {
public:
    virtual ~RatingService() = default;

    virtual bool supported() const = 0;
    virtual void create(RatingPrompt prompt) = 0;
    // Replaces the handlers subscribed before.
    virtual void subscribe(RatingEvents events) = 0;
    // The service may show its prompt, by the prompt's rules.
    virtual void reportLaunch() = 0;
    virtual void openRatingsPage() = 0;
};

// The store page where the player writes a review of the game.
std::string ratingsPageUrl(std::string_view storeId);

// A platform without a rating service: every request does nothing.
class UnsupportedRating final : public RatingService {
public:
    bool supported() const override { return false; }
    void create(RatingPrompt) override {}
    void subscribe(RatingEvents) override {}
    void reportLaunch() override {}
    void openRatingsPage() override {}
};

}  // namespace tessera
