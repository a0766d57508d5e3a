/*
 * Describes room 6 as data: its hotspots, close-ups and art file, joined into one Room on first
 * use. Two of its puzzles give items and two give only clues: the opened crate sets colours_seen
 * and the full rose board sets level_seen, which room 4's locks need. In return room 4 supplies
 * the cutter that the carrot lock takes away. A puzzle and its room-side picture read the same
 * flags, so they must be changed together.
 */
#include "rooms/room6/room6.h"

#include "rooms/closeup/item_target.h"
#include "rooms/closeup/order_lock.h"
#include "rooms/closeup/room_picture.h"
#include "rooms/closeup/slot_board.h"

namespace tessera {
namespace {

using F = MyVarFields;

// The second and third conditions watch flags raised by room 4's locks, not pickups, because the
// crate and the roses give no item: those places are finished with once their clue has been used.
// The first and last list one flag for each item to be taken.
RoomRow hotspots() {
    return {6,
            "Symbol11_573",
            true,
            false,
            {when({&F::round_taken3, &F::round_taken4, &F::round_taken5}), when({&F::colours_used}),
             when({&F::level_used}), when({&F::letter_taken, &F::screw_taken})},
            {{"sk", item::blade, &F::blade_taken}}};
}

constexpr Color yellow{255, 255, 0, 255};
constexpr GlowFilter litButton{.color = yellow, .alpha = 0.5, .blurX = 5, .blurY = 5, .strength = 5, .inner = true};
// The carrot's numbers get a wider and slightly stronger glow than the television's buttons: blur
// 10 against 5 and strength 6 against 5, with the same colour and alpha.
constexpr GlowFilter litNumber{.color = yellow, .alpha = 0.5, .blurX = 10, .blurY = 10, .strength = 6, .inner = true};

// The three pieces are the same item, so only their flags tell them apart. The flags go on from
// room 3, whose sofa uses round_taken1 and round_taken2; reusing one would make two pieces share a
// record.
const std::vector<PickupRow> roundPieces = {{.child = "pt1", .item = item::roundPiece, .taken = &F::round_taken3},
                                            {.child = "pt2", .item = item::roundPiece, .taken = &F::round_taken4},
                                            {.child = "pt3", .item = item::roundPiece, .taken = &F::round_taken5}};

const std::vector<PickupRow> letterAndScrewdriver = {
    {.child = "sk", .item = item::letter, .taken = &F::letter_taken},
    {.child = "sk1", .item = item::screwdriver, .taken = &F::screw_taken}};

// The rose picture's steps run from the latest to the first, and each frame is the rose's number
// plus 2: rose_hitted4 rests on frame 6 and rose_hitted1 on frame 3. Another rose would need its
// own flag, a step at the top and a larger frame count.
std::vector<CloseupEntry> closeups() {
    return {
        // m1: the television's order 1 2 3 4 5 gives three round pieces.
        closeup<OrderLock>({.symbol = "Symbol80copy2_602",
                            .done = &F::tv_used,
                            .frames = {.unlock = 15, .solved = 16},
                            .pickups = roundPieces},
                           {.buttons = 5,
                            .order = {1, 2, 3, 4},
                            .needs = {&F::tv_seen},
                            .lookCloser = false,
                            .eachOnce = true,
                            .checkBeforeTap = true,
                            .glow = litButton}),
        picture("Symbol79_601", &F::tv_used, roundPieces),
        // m2: the crowbar opens the crate, whose inside shows the colours.
        closeup<ItemTarget>({.symbol = "Symbol82_611",
                             .done = &F::crowbar_hitted,
                             .shows = &F::colours_seen,
                             .frames = {.unlock = 39, .solved = 40}},
                            {.item = item::crowbar}),
        picture("Symbol81_610", &F::crowbar_hitted),
        // m3: four roses, one per tap, show the levels.
        closeup<SlotBoard>({.symbol = "Symbol86_599", .shows = &F::level_seen, .frames = {.solved = 5}},
                           {.item = item::rose, .slots = FlagSeries::roseHitted, .ownFrames = true}),
        closeup<RoomPicture>({.symbol = "Symbol85_598",
                              .resume = {{.flag = &F::rose_hitted4, .frame = 6},
                                         {.flag = &F::rose_hitted3, .frame = 5},
                                         {.flag = &F::rose_hitted2, .frame = 4},
                                         {.flag = &F::rose_hitted1, .frame = 3}}},
                             {.frames = 6}),
        // m4: the cut carrot's slices 2 4 6 8 12 13 16 17 give the letter and
        // the screwdriver and take the cutter.
        closeup<OrderLock>({.symbol = "Symbol84_575",
                            .done = &F::carrot_used,
                            .frames = {.solveStart = 3, .unlock = 10, .solved = 11},
                            .pickups = letterAndScrewdriver},
                           {.buttons = 20,
                            .order = {2, 4, 6, 8, 12, 13, 16, 17},
                            .needs = {&F::carrot_seen},
                            .bounce = true,
                            .glow = litNumber,
                            .takesAway = Removal::cutterUsed}),
        picture("Symbol83_574", &F::carrot_used, letterAndScrewdriver),
    };
}

}  // namespace

// The room is built once, on the first call, and copies nothing out afterwards. That call reads
// the pickup tables above, so it must not come from another file's static initialiser, which may
// run before they are filled.
const Room& room6() {
    static const Room room{hotspots(), "room6.json", closeups()};
    return room;
}

}  // namespace tessera
