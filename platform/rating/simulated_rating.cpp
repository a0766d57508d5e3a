/*
 * Counts launches and calendar time until the prompt is due, then shows a modal panel with three
 * buttons. reportLaunch raises the panel, drawInto paints it and takeTouch turns a touch into a
 * choice, all governed by shown_. A choice either restarts the counting or ends it for good, and
 * RatingMemory holds that outcome. Handlers are not called directly: events go through the queue.
 */
#include "platform/rating/simulated_rating.h"

#include "platform/log.h"

#include <array>
#include <chrono>

namespace tessera {

namespace {

constexpr std::int64_t msPerDay = 24LL * 60 * 60 * 1000;

struct ButtonRow {
    RatingChoice choice;
    std::string RatingPrompt::*caption;
};
// The order here is the order on screen from top to bottom, for drawing and touch alike.
constexpr std::array<ButtonRow, 3> buttonRows{{
    {RatingChoice::rate, &RatingPrompt::rateButton},
    {RatingChoice::later, &RatingPrompt::laterButton},
    {RatingChoice::never, &RatingPrompt::neverButton},
}};

constexpr double panelWidth = 460;
constexpr double panelHeight = 300;
constexpr double buttonWidth = 300;
constexpr double buttonHeight = 40;
constexpr double buttonGap = 10;

Rect panelBox(const ScreenLayout& screen) {
    return {(screen.width - panelWidth) / 2, (screen.height() - panelHeight) / 2, panelWidth, panelHeight};
}

// Rows are 50 apart and start 150 above the panel's bottom, so the third ends 10 above it. Both
// sides keep a margin of (460 - 300) / 2 = 80.
Rect buttonBox(const ScreenLayout& screen, std::size_t row) {
    const Rect panel = panelBox(screen);
    const double top = panel.bottom() - 3 * (buttonHeight + buttonGap);
    return {panel.x + (panel.w - buttonWidth) / 2, top + static_cast<double>(row) * (buttonHeight + buttonGap),
            buttonWidth, buttonHeight};
}

constexpr Color shade{0, 0, 0, 140};
constexpr Color panelFill{250, 250, 250, 255};
constexpr Color titleColour{20, 20, 20, 255};
constexpr Color messageColour{70, 70, 70, 255};

}  // namespace

std::int64_t systemCalendarMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SimulatedRating::SimulatedRating(EventQueue& events, OpenUrl openLink, CalendarClock calendar, ScreenLayout screen)
    : calendar_(std::move(calendar)), events_(events), openLink_(std::move(openLink)), screen_(screen) {}

// Needs a prompt to be set, which reportLaunch checks first. Both limits must be met: with 3
// launches and 2 days, a third launch one day after the first is not yet due.
bool SimulatedRating::due() const {
    const int days = memory_.reminding ? prompt_->daysBeforeReminding : prompt_->daysUntilPrompt;
    const std::int64_t now = calendar_();
    // Without a starting time nothing has been waited, so only a limit of 0 days or less passes.
    const std::int64_t waited = now - memory_.countingSince.value_or(now);
    return memory_.launches >= prompt_->launchesUntilPrompt && waited >= days * msPerDay;
}

void SimulatedRating::reportLaunch() {
    // Launches reported before create, after a final answer or while the panel is up are not
    // counted.
    if (!prompt_ || memory_.stopAsking || shown_) return;
    ++memory_.launches;
    // The first counted launch starts the days; later ones must not move that start.
    if (!memory_.countingSince) memory_.countingSince = calendar_();
    if (!due()) return;
    shown_ = true;
    events_.post(&RatingEvents::shown);
}

void SimulatedRating::openRatingsPage() {
    if (!prompt_) {
        logLine("rating: the ratings page was asked for before the prompt was created");
        return;
    }
    if (openLink_) openLink_(ratingsPageUrl(prompt_->storeId));
}

void SimulatedRating::choose(RatingChoice choice) {
    shown_ = false;
    if (choice == RatingChoice::later) {
        // Launches start again from 0 and the days from now, so the reminder has to meet the
        // launch limit anew as well as its own number of days.
        memory_ = {.launches = 0, .countingSince = calendar_(), .reminding = true, .stopAsking = false};
    } else {
        memory_.stopAsking = true;
    }
    // The link opens at once, while the chosen event waits in the queue, so the handler runs after
    // the page was asked for.
    if (choice == RatingChoice::rate) openRatingsPage();
    events_.post(&RatingEvents::chosen, choice);
}

// While the panel is up it takes all touches, so none reaches what lies below. One that misses the
// buttons leaves it open.
bool SimulatedRating::takeTouch(Point screenPoint) {
    if (!shown_) return false;
    for (std::size_t row = 0; row < buttonRows.size(); ++row) {
        if (buttonBox(screen_, row).contains(screenPoint)) {
            choose(buttonRows[row].choice);
            // The choice has already hidden the panel; the touch still counts as taken.
            break;
        }
    }
    return true;
}

void SimulatedRating::drawInto(DrawList& out) const {
    // Also guards the prompt_ dereferences below, as shown_ is set only once a prompt exists.
    if (!shown_) return;
    appendPanel(out, screen_.whole(), shade);
    const Rect panel = panelBox(screen_);
    appendPanel(out, panel, panelFill);
    appendCaption(out, {panel.x, panel.y + 20, panel.w, 32}, prompt_->title, 26, titleColour, true);
    appendCaption(out, {panel.x + 20, panel.y + 64, panel.w - 40, 48}, prompt_->message, 18, messageColour);
    for (std::size_t row = 0; row < buttonRows.size(); ++row)
        appendButton(out, {buttonBox(screen_, row), (*prompt_).*buttonRows[row].caption});
}

}  // namespace tessera
