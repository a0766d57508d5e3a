#pragma once

#include "platform/filters.h"
#include "rooms/closeup/template_clip.h"
#include "rooms/puzzles/order_sequence.h"

#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct OrderLockParams {
    int buttons = 0;                     // `d1`..`dN`
    std::vector<int> order{};            // the numbers the first taps must be
    FlagList needs{};                    // clue flags the lock needs besides its order
    bool lookCloser = true;              // else the buttons are live on frame 1
    Flag looked = nullptr;               // the look-closer's step flag
    bool eachOnce = false;               // a tapped button stops listening
    bool checkBeforeTap = false;         // the check sees the taps before this one
    bool bounce = false;                 // a 0.3 s press bump under the input lock, then the check
    std::optional<GlowFilter> glow{};    // put on a tapped button, kept until the close-up goes
    std::optional<Removal> takesAway{};  // the fixed item the solution takes away, selected or not
};

// Numbered buttons `d1`..`dN` tapped in an order: only the first taps, as many
// as the order is long, count, and the clue flags must be set. The buttons are
// live on frame 1, or behind a look-closer `w1` on frame 2. The taps belong to
// the clip: a new showing starts them afresh, every button live and unlit.
class OrderLock : public KindClip<OrderLockParams> {
public:
    using Params = OrderLockParams;
    static constexpr std::string_view kindName = "order lock";
    static constexpr double bumpSeconds = 0.3;
    static constexpr double bumpDepth = 0.8;
    static ArtNeeds art(const CloseupRow&, const Params& params) {
        ArtNeeds needs;
        if (params.lookCloser) needs.placed.push_back({"w1", 1});
        for (int k = 1; k <= params.buttons; ++k) needs.placed.push_back({"d" + std::to_string(k), viewFrame(params)});
        return needs;
    }
    static void check(const CloseupRow& row, const Params& params, std::vector<std::string>& problems);

    OrderLock(const ClipInit& init, PlayContext& play, const Data& data);

private:
    static int viewFrame(const Params& params) { return params.lookCloser ? 2 : 1; }
    // Frame 2 is the buttons' view when they sit behind a look.
    int defaultSolveStart() const override { return viewFrame(params()) + 1; }
    void Click_Fun();
    void FunCall(const TouchEvent& tap);
    void bump(Clip& button);
    bool opens();
    void solve();

    OrderSequence sequence_;
};

}  // namespace tessera
