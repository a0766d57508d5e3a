#pragma once

#include "mechanics/item_catalogue.h"
#include "platform/frame_ref.h"
#include "state/flag.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tessera {

// A child that gives an item when pressed.
struct PickupRow {
    std::string_view child{};         // `sk`, `sk1`, `pt`, `pt1`..`pt4`
    int item = 0;                     // counted items follow the counted-pickup rule
    Flag taken = nullptr;             // its taken flag
    bool live = true;                 // on a room-side picture only a live pickup is pressable
    std::optional<Removal> usedUp{};  // the bar's take-away run when it is pressed
    int after = 0;                    // the frame the clip goes to once it is pressed; 0 stays
};

// A single ordinary pickup.
inline std::vector<PickupRow> gives(std::string_view child, int item, Flag taken) {
    return {{.child = child, .item = item, .taken = taken}};
}

// On frame 1, before arming the target: the first flag found set (latest step
// first) sends the clip to its frame.
struct ResumeStep {
    Flag flag = nullptr;
    FrameRef frame = 1;
};

struct CloseupFrames {
    std::optional<FrameRef> solveStart{};  // first frame of the solve animation, input lock: 2 by default
    std::optional<FrameRef> unlock{};      // unlock and completion; one before the solved frame by default
    std::optional<FrameRef> solved{};      // stopped, arms the pickups; the last frame by default
};

// What every close-up or room-side picture has, whatever its kind; a kind's
// own parameters go in its Params.
struct CloseupRow {
    std::string_view symbol{};
    Flag done = nullptr;               // the goal's flag
    std::vector<ResumeStep> resume{};  // steps between the first frame and the goal
    Flag shows = nullptr;              // the clue flag the solved frame sets
    CloseupFrames frames{};
    std::vector<PickupRow> pickups{};
};

}  // namespace tessera
