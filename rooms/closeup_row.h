#pragma once

#include "mechanics/item_catalogue.h"
#include "platform/frame_ref.h"
#include "state/my_var.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tessera {

// What a close-up or room-side picture does, as one row of a room's table.
enum class CloseupKind {
    itemTarget,         // `w1` takes an item, then the solve animation
    lookCloser,         // `w1` moves to the puzzle view on frame 2
    completedByChildren,  // its children (a target set handing on) start its animation
    pickupsOnly,        // frame 1 holds only pickups
    slotBoard,          // a counted item placed one piece per tap
    multiStage,         // one target that takes the same item stage after stage
    dialLock,           // look closer, then dials to set
    roomPicture,        // the room-side picture of a close-up
};

// What happens at the unlock frame of the solve animation.
enum class Completion {
    stay,    // rest on the solved frame, pickups armed
    close,   // the room view closes the close-up (`endFun`)
    handOn,  // a target set member: the last hit plays its parent close-up from frame 2
};

// How a room-side picture leads on, on its frame 3.
enum class RoomExit {
    none,
    tapToLabel,     // `w1` becomes a button that takes the main timeline to `label`
    endingToLabel,  // frame 3 plays the ending under the input lock, its last frame goes to `label`
};

// Flags of the record: a numbered series, or field names in order.
struct FlagNames {
    std::optional<FlagSeries> series{};
    std::vector<std::string_view> names{};
};

// A child that gives an item when pressed.
struct PickupRow {
    std::string_view child{};   // `sk`, `sk1`, `pt`, `pt1`..`pt4`
    int item = 0;             // counted items follow the counted-pickup rule
    std::string_view taken{};   // its taken flag
    bool live = true;         // on a room-side picture only a live pickup is pressable
    std::optional<Removal> usedUp{};  // the bar's take-away run when it is pressed
};

// On frame 1, before arming the target: the first flag found set (latest step
// first) sends the clip to its frame.
struct ResumeStep {
    std::string_view flag{};
    FrameRef frame = 1;
};

struct CloseupFrames {
    std::optional<FrameRef> solveStart{};  // first frame of the solve animation, input lock: 2 (dial locks 3)
    std::optional<FrameRef> unlock{};   // unlock and completion; one before the solved frame by default
    std::optional<FrameRef> solved{};   // stopped, arms the pickups; the last frame by default
};

// Dials `d1`, `d2`... of a dial lock. Frame dials advance one frame per tap and
// must stand on `targets` (frame numbers). Rotating dials count their taps
// from 1 to angles.size() (then back to 1), turn to the angle of their count,
// and must stand on `targets` (counts).
struct DialRow {
    std::vector<int> targets{};
    std::vector<double> angles{};  // empty: frame dials
};

struct CloseupRow {
    std::string_view symbol{};
    CloseupKind kind = CloseupKind::itemTarget;
    int item = 0;                 // the item the target takes (a slot board's counted item)
    std::string_view done{};        // the goal's flag; a target set's own flag when handing on
    std::vector<ResumeStep> resume{};
    std::string_view looked{};      // a look-closer's step flag: once set, frame 1 opens on frame 2 directly
    FlagNames numbered{};           // slot flags, a target set's flags or a multi-stage's stage flags
    int setIndex = 0;             // a target set member's own number in `numbered`, from 1
    FlagNames needs{};              // clue flags a dial lock needs besides its combination
    FlagNames mirrors{};            // a room-side picture: the slot flags of the board its `bb` follows
    std::string_view shows{};       // the clue flag the solved frame sets
    CloseupFrames frames{};
    Completion completion = Completion::stay;
    std::vector<PickupRow> pickups{};  // a multi-stage close-up: one per stage, in order
    DialRow dials{};
    RoomExit exit = RoomExit::none;
    std::string_view label{};       // main-timeline label a room-side picture leads to
};

}  // namespace tessera
