#pragma once

#include "mechanics/item_catalogue.h"
#include "rooms/closeup/template_clip.h"
#include "rooms/puzzles/keypad.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessera {

struct TabletKeypadParams {
    Flag looked = nullptr;  // set by the look-closer `w1`; frame 1 then opens on the keypad
    int keys = 0;           // `d1`..: key k types k
    std::string code{};
    std::size_t clearLength = 0;         // an entry this long that is not the code starts again
    FlagList clue{};                     // the code opens only with all of these set
    std::optional<Removal> takesAway{};  // the fixed item the code takes away, selected or not
};

// A tablet looked at, then a keypad on frame 2 with its entry `txt`; the code
// taken shows the solved frame after a short pause under the input lock.
class TabletKeypad : public KindClip<TabletKeypadParams> {
public:
    using Params = TabletKeypadParams;
    static constexpr std::string_view kindName = "tablet keypad";
    static ArtNeeds art(const CloseupRow& row, const Params& params);

    TabletKeypad(const ClipInit& init, PlayContext& play, const Data& data);

private:
    void w1_clk();
    void keyTapped(const TouchEvent& tap);
    void accepted();
    void showEntry();

    Keypad keypad_;
};

}  // namespace tessera
