#pragma once

#include "platform/event_queue.h"
#include "platform/overlay.h"
#include "platform/rating/rating_service.h"
#include "platform/service_events.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tessera {

// What the prompt has counted so far; the game may keep it between runs.
struct RatingMemory {
    int launches = 0;                           // since counting began
    std::optional<std::int64_t> countingSince;  // time of the first launch or of "later"
    bool reminding = false;                     // "later" was chosen
    bool stopAsking = false;                    // rated, or "never"
};

// Milliseconds of calendar time: the prompt's days span runs of the game, so
// they are not the runtime clock's.
using CalendarClock = std::function<std::int64_t()>;
std::int64_t systemCalendarMs();

// A rating prompt drawn above the whole screen, shown on a reported launch once the
// prompt's numbers allow it.
class SimulatedRating final : public RatingService, public Overlay {
public:
    SimulatedRating(EventQueue& events, OpenUrl openLink, CalendarClock calendar = systemCalendarMs,
                    ScreenLayout screen = {});

    bool supported() const override { return true; }
    void create(RatingPrompt prompt) override { prompt_ = std::move(prompt); }
    void subscribe(RatingEvents events) override { events_.subscribe(std::move(events)); }
    void reportLaunch() override;
    void openRatingsPage() override;

    void drawInto(DrawList& out) const override;
    bool takeTouch(Point screenPoint) override;

    bool promptShown() const { return shown_; }
    const RatingMemory& memory() const { return memory_; }
    void restore(RatingMemory memory) { memory_ = std::move(memory); }

private:
    bool due() const;
    void choose(RatingChoice choice);

    CalendarClock calendar_;
    ServiceEvents<RatingEvents> events_;
    OpenUrl openLink_;
    ScreenLayout screen_;
    std::optional<RatingPrompt> prompt_;
    RatingMemory memory_;
    bool shown_ = false;
};

}  // namespace tessera
