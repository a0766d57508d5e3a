#include "rooms/room3/room3.h"

#include "rooms/closeup/item_target.h"
#include "rooms/closeup/order_lock.h"
#include "rooms/closeup/room_picture.h"
#include "rooms/room3/book_slider.h"
#include "rooms/room3/sliding_book.h"
#include "rooms/room3/tablet_keypad.h"

namespace tessera {
namespace {

using F = MyVarFields;

RoomRow hotspots() {
    return {3,
            "Symbol5_442",
            true,
            true,
            {when({&F::roll_taken}), when({&F::span_taken}), when({&F::eggs_used}),
             when({&F::round_taken1, &F::round_taken2}), when({&F::crowbar_taken})},
            {}};
}

const PickupRow roll{.child = "sk", .item = item::roll, .taken = &F::roll_taken};
const PickupRow spanner{.child = "sk", .item = item::spanner, .taken = &F::span_taken};
const PickupRow crowbar{.child = "sk", .item = item::crowbar, .taken = &F::crowbar_taken};
const std::vector<PickupRow> roundPieces = {{.child = "pt1", .item = item::roundPiece, .taken = &F::round_taken1},
                                            {.child = "pt2", .item = item::roundPiece, .taken = &F::round_taken2}};

std::vector<CloseupEntry> closeups() {
    return {
        // m1: the book opens on a sliding puzzle, which gives the roll.
        closeup<SlidingBook>(
            {.symbol = "Symbol42_459",
             .done = &F::book_solved,
             .resume = {{.flag = &F::book_hitted, .frame = 2}},
             .frames = {.solveStart = 3, .unlock = 19, .solved = 20},
             .pickups = {roll}},
            {.item = item::book, .used = &F::book_hitted, .board = bookSlider(), .goal = bookSliderGoal()}),
        picture("Symbol41copy_458", &F::book_solved, {roll}),
        // m2: the fruits cut in room 5 tell the order of the safe's two buttons.
        closeup<OrderLock>({.symbol = "Symbol48_487",
                            .done = &F::fruits_used,
                            .frames = {.solveStart = 3, .unlock = 10, .solved = 11},
                            .pickups = {spanner}},
                           {.buttons = 2, .order = {1, 2, 2, 1}, .needs = {&F::fruits_seen}, .bounce = true}),
        picture("Symbol47_486", &F::fruits_used, {spanner}),
        // m3: a look, then the joined paper's code; the clue for room 5's eggs.
        closeup<TabletKeypad>(
            {.symbol = "Symbol46_482", .done = &F::tap_used, .shows = &F::eggs_seen, .frames = {.solved = 3}},
            {.looked = &F::tab_clicked,
             .keys = 12,
             .code = "1296",
             .clearLength = 5,
             .clue = FlagSeries::paperClicked,
             .takesAway = Removal::allPapersUsed}),
        closeup<RoomPicture>({.symbol = "Symbol45_481",
                              .resume = {{.flag = &F::tap_used, .frame = 4}, {.flag = &F::tab_clicked, .frame = 3}}},
                             {.frames = 4}),
        // m4: a look at the sofa, then the blade cuts it open on two round pieces.
        closeup<ItemTarget>({.symbol = "Symbol39_444",
                             .done = &F::blade_hitted,
                             .frames = {.solveStart = 3, .unlock = 9, .solved = 10},
                             .pickups = roundPieces},
                            {.item = item::blade, .looked = &F::sofa_clicked}),
        picture("Symbol38_443", &F::sofa_clicked, roundPieces),
        // m5: the second key opens the chest on the crowbar.
        closeup<ItemTarget>({.symbol = "Symbol44_479",
                             .done = &F::key_hitted1,
                             .frames = {.unlock = 9, .solved = 10},
                             .pickups = {crowbar}},
                            {.item = item::secondKey}),
        picture("Symbol43_478", &F::key_hitted1, {crowbar}),
    };
}

}  // namespace

const Room& room3() {
    static const Room room{hotspots(), "room3.json", closeups()};
    return room;
}

}  // namespace tessera
