#pragma once

#include "platform/rating/rating_service.h"
#include "platform/service_events.h"

#include <optional>
#include <string>
#include <vector>

namespace tessera {

// A scripted rating service for tests: records every request in order and
// reports only when the test says so, through the event queue.
class FakeRating final : public RatingService {
public:
    explicit FakeRating(EventQueue& events, bool supported = true) : events_(events), supported_(supported) {}

    bool supported() const override { return supported_; }
    void create(RatingPrompt prompt) override;
    void subscribe(RatingEvents events) override { events_.subscribe(std::move(events)); }
    void reportLaunch() override { requests_.emplace_back("launch"); }
    void openRatingsPage() override { requests_.emplace_back("open ratings page"); }

    // "create STOREID", "launch", "open ratings page".
    const std::vector<std::string>& requests() const { return requests_; }
    const std::optional<RatingPrompt>& prompt() const { return prompt_; }

    void deliverShown() { events_.post(&RatingEvents::shown); }
    void deliverChosen(RatingChoice choice) { events_.post(&RatingEvents::chosen, choice); }

private:
    ServiceEvents<RatingEvents> events_;
    bool supported_;
    std::vector<std::string> requests_;
    std::optional<RatingPrompt> prompt_;
};

}  // namespace tessera
