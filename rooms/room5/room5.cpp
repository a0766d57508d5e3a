#include "rooms/room5/room5.h"

#include "rooms/closeup/clear_away.h"
#include "rooms/closeup/completed_by_children.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/item_target.h"
#include "rooms/closeup/room_picture.h"

namespace tessera {
namespace {

using F = MyVarFields;

RoomRow hotspots() {
    return {5,
            "Symbol9_527",
            true,
            true,
            {when({&F::can_taken}), when({&F::fruits_used}), when({&F::carrot_taken}), when({&F::can_taken1}),
             when({&F::plate_taken}), when({&F::key_hitted2})},
            {{"sk", item::fork, &F::fork_taken}}};
}

// One of the knife board's four fruits, named by its symbol on the board.
CloseupEntry knifeTarget(std::string_view symbol, int place) {
    return closeup<ItemTarget>(
        {.symbol = symbol, .frames = {.unlock = 9, .solved = 10}},
        {.item = item::knife, .completion = Completion::callParent, .set = FlagSeries::knifeHitted, .setIndex = place});
}

std::vector<CloseupEntry> closeups() {
    return {
        // m1: the tablet's eggs, 5 3 2 4, give the can.
        closeup<DialLock>({.symbol = "Symbol69_537",
                           .done = &F::eggs_used,
                           .frames = {.solveStart = 3, .unlock = 13, .solved = 14},
                           .pickups = gives("sk", item::can, &F::can_taken)},
                          {.needs = {&F::eggs_seen}, .dials = {.targets = {5, 3, 2, 4}}}),
        picture("Symbol68_536", &F::eggs_used, gives("sk", item::can, &F::can_taken)),
        // m2: four fruits cut with the knife, in any order, show the fruit clue.
        closeup<CompletedByChildren>({.symbol = "Symbol76_563", .shows = &F::fruits_seen, .frames = {.solved = 2}},
                                     {.members = FlagSeries::knifeHitted}),
        knifeTarget("Symbol96_568", 1),
        knifeTarget("sfsdfdg_567", 2),
        knifeTarget("wedwadf_566", 3),
        knifeTarget("dsafsdf_564", 4),
        // The highest fruit cut, not how many.
        closeup<RoomPicture>({.symbol = "Symbol75_562",
                              .resume = {{.flag = &F::knife_hitted4, .frame = 6},
                                         {.flag = &F::knife_hitted3, .frame = 5},
                                         {.flag = &F::knife_hitted2, .frame = 4},
                                         {.flag = &F::knife_hitted1, .frame = 3}}},
                             {.frames = 6}),
        // m3: nine of the ten vegetables moved uncover the carrot.
        closeup<ClearAway>(
            {.symbol = "Symbol65_551", .done = &F::veg_moved, .pickups = gives("sk", item::carrot, &F::carrot_taken)},
            {.pieces = 10}),
        picture("Symbol64_550", &F::veg_moved, gives("sk", item::carrot, &F::carrot_taken)),
        // m4: the can filled at the tap; the place stays empty once it is taken.
        closeup<ItemTarget>(
            {.symbol = "Symbol63_529",
             .done = &F::can_hitted,
             .frames = {.unlock = 27, .solved = 28},
             .pickups = {{.child = "sk", .item = item::filledCan, .taken = &F::can_taken1, .after = 29}}},
            {.item = item::can}),
        picture("Symbol62_528", &F::can_hitted, gives("sk", item::filledCan, &F::can_taken1)),
        // m5: the box opened with a tap, then the pizza cut, gives the plate.
        closeup<ItemTarget>({.symbol = "Symbol67_533",
                             .done = &F::pizcut_hitted,
                             .frames = {.solveStart = 3, .unlock = 38, .solved = 39},
                             .pickups = gives("sk", item::plate, &F::plate_taken)},
                            {.item = item::pizzaCutter, .looked = &F::piz_clicked}),
        closeup<RoomPicture>(
            {.symbol = "Symbol66_532",
             .resume = {{.flag = &F::pizcut_hitted, .frame = 4}, {.flag = &F::piz_clicked, .frame = 3}},
             .pickups = inert(gives("sk", item::plate, &F::plate_taken))},
            {.frames = 4}),
        // m6: the third key opens the exit door, which closes its close-up; the
        // room-side picture then plays the ending and leads to the final screen.
        closeup<ItemTarget>({.symbol = "Symbol78_548", .done = &F::key_hitted2, .frames = {.unlock = 49, .solved = 50}},
                            {.item = item::thirdKey, .completion = Completion::close}),
        closeup<RoomPicture>({.symbol = "Symbol77_547", .done = &F::key_hitted2},
                             {.exit = RoomExit::endingToLabel, .label = "finalpages", .frames = 64}),
    };
}

}  // namespace

const Room& room5() {
    static const Room room{hotspots(), "room5.json", closeups()};
    return room;
}

}  // namespace tessera
