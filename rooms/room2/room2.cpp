/*
 * Describes room 2 as data, in the same form as room 1: hotspot conditions, close-up rows and the
 * art file name, joined by `room2` into one `Room`. Flags carry progress between the rows: the
 * four screw clips and the speaker case share one done flag, and the room pictures read the flags
 * their close-ups set. The television row also brings in its grid, which is copied into the row's
 * parameters.
 */
#include "rooms/room2/room2.h"

#include "rooms/closeup/completed_by_children.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/item_target.h"
#include "rooms/closeup/multi_stage.h"
#include "rooms/closeup/room_picture.h"
#include "rooms/closeup/slot_board.h"
#include "rooms/room2/television.h"
#include "rooms/room2/television_grid.h"

namespace tessera {
namespace {

using F = MyVarFields;

// The five conditions are positional and follow the m1 to m5 groups in `closeups`. Entry 2 names
// `tv_used`, which is a different flag from the `smiley_moved` and `tv_seen` of the television
// row, so solving the grid and this condition are separate matters. Entry 3 looks at the fourth
// paper piece alone.
RoomRow hotspots() {
    return {2,
            "Symbol3_399",
            true,
            true,
            {when({&F::knife_taken}), when({&F::tv_used}), when({&F::paper_taken4}), when({&F::speaker_taken}),
             when({&F::pizcut_taken})},
            {{"sk", item::scissors, &F::scissor_taken}}};
}

// One paper piece uncovered by each use of the fork.
const std::vector<PickupRow> paperPieces = {{.child = "pt", .item = item::paperPiece, .taken = &F::paper_taken1},
                                            {.child = "pt1", .item = item::paperPiece, .taken = &F::paper_taken2},
                                            {.child = "pt2", .item = item::paperPiece, .taken = &F::paper_taken3},
                                            {.child = "pt4", .item = item::paperPiece, .taken = &F::paper_taken4}};

// The four screws of the speaker, one clip each, handing on to it.
CloseupEntry screw(std::string_view symbol, int index) {
    // All four screws carry the same done flag as the `Symbol30_401` row they hand on to, so
    // `index`, from 1 to 4, is what gives each screw its own flag in the series. Two screws with
    // the same index would count as one.
    return closeup<ItemTarget>({.symbol = symbol, .done = &F::all_screw_hitted, .frames = {.unlock = 24, .solved = 25}},
                               {.item = item::screwdriver,
                                .completion = Completion::handOn,
                                .set = FlagSeries::screwHitted,
                                .setIndex = index});
}

// Each of these three pickups is used by a close-up and by its room picture, so the child, item
// and flag are written once. The child name `sk` can repeat because each pickup sits in a
// different symbol.
const PickupRow knife{.child = "sk", .item = item::knife, .taken = &F::knife_taken};
// This is the item that the m12 target in room 1 takes, so the speaker has to be won here before
// that spot can give its magnet dust.
const PickupRow speaker{.child = "sk", .item = item::speaker, .taken = &F::speaker_taken};
const PickupRow pizzaCutter{.child = "sk", .item = item::pizzaCutter, .taken = &F::pizcut_taken};

// Resume entries are listed with the latest step first, because earlier flags stay set. After two
// uses of the fork both `fork_hitted1` and `fork_hitted2` are up, and the first entry with a set
// flag is `fork_hitted2`, giving frame 3. Listed the other way round, the first match would be
// frame 2. New steps belong at the top of their list.
std::vector<CloseupEntry> closeups() {
    // The m1 picture counts as done on `round_hitted5`, the last of the five slots, so a change in
    // the number of slots has to change that flag too. The television's resume frames 2 to 4 must
    // agree with the frame handlers in its class, and its `solveStart` of 5 is the frame after the
    // grid.
    return {
        // m1: five round pieces give the knife.
        closeup<SlotBoard>(
            {.symbol = "Symbol32_410", .frames = {.solveStart = 3, .unlock = 13, .solved = 14}, .pickups = {knife}},
            {.item = item::roundPiece, .slots = FlagSeries::roundHitted, .lookFirst = true}),
        closeup<RoomPicture>({.symbol = "Symbol31_408", .done = &F::round_hitted5, .pickups = inert({knife})},
                             {.mirrors = FlagSeries::roundHitted}),
        // m2: the remote in two parts, its button between them, then the grid shows the clue.
        closeup<Television>({.symbol = "Symbol37_419",
                             .done = &F::smiley_moved,
                             .resume = {{.flag = &F::remote_hitted2, .frame = 4},
                                        {.flag = &F::remote_clicked, .frame = 3},
                                        {.flag = &F::remote_hitted1, .frame = 2}},
                             .shows = &F::tv_seen,
                             .frames = {.solveStart = 5, .unlock = 25, .solved = 26}},
                            {.firstPart = item::firstRemotePart,
                             .firstUsed = &F::remote_hitted1,
                             .buttonPressed = &F::remote_clicked,
                             .secondPart = item::secondRemotePart,
                             .secondUsed = &F::remote_hitted2,
                             .grid = televisionGrid()}),
        closeup<RoomPicture>({.symbol = "Symbol36_418",
                              .resume = {{.flag = &F::smiley_moved, .frame = 5},
                                         {.flag = &F::remote_hitted2, .frame = 4},
                                         {.flag = &F::remote_clicked, .frame = 3}}},
                             {.frames = 5}),
        // m3: the fork, four times, each time a paper piece.
        closeup<MultiStage>({.symbol = "Symbol28_427", .pickups = paperPieces},
                            {.item = item::fork, .stages = FlagSeries::forkHitted}),
        closeup<RoomPicture>({.symbol = "Symbol28copy_433",
                              .resume = {{.flag = &F::fork_hitted4, .frame = 5},
                                         {.flag = &F::fork_hitted3, .frame = 4},
                                         {.flag = &F::fork_hitted2, .frame = 3},
                                         {.flag = &F::fork_hitted1, .frame = 2}},
                              .pickups = inert(paperPieces)},
                             {.frames = 5}),
        picture("Symbol27_426", &F::fork_hitted1),
        // m4: four screws, then the speaker.
        closeup<CompletedByChildren>({.symbol = "Symbol30_401",
                                      .done = &F::all_screw_hitted,
                                      .frames = {.unlock = 4, .solved = 5},
                                      .pickups = {speaker}}),
        screw("ghfhfgh_406", 1),
        screw("ghgjhgj_402", 2),
        screw("jhgjghj_404", 3),
        screw("ghjhgjh_405", 4),
        picture("Symbol29_400", &F::all_screw_hitted, {speaker}),
        // m5: the shapes the examine panel shows open the lock; the magnet dust goes.
        closeup<DialLock>(
            {.symbol = "Symbol34_413",
             .done = &F::shapes_used,
             .frames = {.solveStart = 3, .unlock = 15, .solved = 16},
             .pickups = {pizzaCutter}},
            {.needs = {&F::shapes_seen}, .dials = {.targets = {3, 2, 4}}, .takesAway = Removal::speakerUsed}),
        picture("Symbol33_412", &F::shapes_used, {pizzaCutter}),
    };
}

}  // namespace

// Built once, on the first call, from the pickup constants above, which must already be
// constructed by then; a call from another file's static initialiser could come too early.
const Room& room2() {
    static const Room room{hotspots(), "room2.json", closeups()};
    return room;
}

}  // namespace tessera
