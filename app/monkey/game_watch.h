#pragma once

#include "platform/store/store_value.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tessera {

class MainTimeline;

// What must hold after every action of random play, whatever was tapped:
// the bar holds items 1..34 at most once each, at most one icon shows as
// selected and its item is in the bar, a counted item is listed exactly
// while its counter is 1 or more, the main timeline is on a frame it has, and
// within one game no progress flag goes back from true to false and the play
// clock never goes back. A new game (the store emptied off the rooms) starts
// both anew; a relaunch starts them from what the disk held.
class GameWatch {
public:
    // The first fault found now, if any.
    std::optional<std::string> check(const MainTimeline& main);
    // The application was started again over this disk.
    void relaunched(const StoreEntries& disk);
    // How far play got: the distinct progress flags and labels seen.
    std::size_t flagsEverSet() const { return everSet_.size(); }
    std::size_t labelsSeen() const { return labels_.size(); }

private:
    std::optional<std::string> checkBar(const MainTimeline& main) const;
    std::optional<std::string> checkProgress(const MainTimeline& main);

    std::set<std::string_view> flagsSet_;
    std::set<std::string_view> everSet_;
    std::set<std::string> labels_;
    std::int32_t clock_ = 0;
    bool waitingForARoom_ = false;
};

// The record's progress flags: the stored Booleans a new game resets, without
// the reserved switches the game may turn off again.
bool isProgressFlag(std::string_view name);

}  // namespace tessera
