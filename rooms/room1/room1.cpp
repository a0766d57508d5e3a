/*
 * Describes room 1 as data: its hotspot conditions, its close-up rows and the name of its art
 * file, gathered by `room1` into one `Room`. The rows are tied together by flags and items: a
 * pickup in one row supplies the item another asks for, and a flag shown by one is needed by
 * another. Changing a flag or an item in one row therefore also concerns the other rows and the
 * hotspot conditions that name it.
 */
#include "rooms/room1/room1.h"

#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/item_target.h"
#include "rooms/closeup/pickups_only.h"
#include "rooms/closeup/room_picture.h"
#include "rooms/closeup/slot_board.h"

namespace tessera {
namespace {

using F = MyVarFields;

// The thirteen conditions are positional and follow the m1 to m13 groups in `closeups`, so the two
// lists must be reordered together. Some name a later flag than the close-up's own: m9, the board,
// goes by `mike_used`, the done flag of the m11 lock, while m11 itself goes by `key_taken`, the
// pickup behind that lock. The four watering places share `water_used`, and m6 and m13 list a flag
// for each of their pickups.
RoomRow hotspots() {
    return {1,
            "Symbol1_187",
            false,
            true,
            {when({&F::blue_taken4}), when({&F::water_used}), when({&F::water_used}), when({&F::water_used}),
             when({&F::water_used}), when({&F::rose_taken1, &F::rose_taken2, &F::rose_taken3, &F::rose_taken4}),
             when({&F::box_taken}), when({&F::key_hitted}), when({&F::mike_used}), when({&F::stick_hitted}),
             when({&F::key_taken}), when({&F::magdust_taken}), when({&F::blue_taken1, &F::blue_taken2})},
            {{"sk", item::stick, &F::stick_taken}, {"sk1", item::hammer, &F::hammer_taken}}};
}

// There is no done flag here: `place`, from 1 to 4, picks the flag within the series. The picture
// rows name `water_hitted1` to `water_hitted4` in the same order, so place 2 goes with
// `Symbol12copy2_200`.
CloseupEntry watering(std::string_view symbol, int place) {
    return closeup<ItemTarget>({.symbol = symbol, .frames = {.unlock = 38, .solved = 39}},
                               {.item = item::filledCan, .set = FlagSeries::waterHitted, .setIndex = place});
}

// Called for both the close-up and its room-side picture, so the two have the same children and
// taken flags and cannot drift apart.
std::vector<PickupRow> roses() {
    std::vector<PickupRow> four;
    // The braced list compiles only while all pairs have one type, so each flag added here must be
    // a member of the same type as the others.
    for (const auto& [child, taken] : {std::pair{"pt1", &F::rose_taken1}, std::pair{"pt2", &F::rose_taken2},
                                       std::pair{"pt3", &F::rose_taken3}, std::pair{"pt4", &F::rose_taken4}}) {
        four.push_back({.child = child, .item = item::rose, .taken = taken});
    }
    return four;
}

// Built during static initialisation and read by `closeups`, so `room1` must not be called from
// another file's static initialiser, which might run before this vector exists.
const std::vector<PickupRow> twoPieces = {{.child = "pt1", .item = item::bluePiece, .taken = &F::blue_taken1},
                                          {.child = "pt2", .item = item::bluePiece, .taken = &F::blue_taken2}};

// Most close-ups are followed by the picture that shows the same spot in the room, and the two
// must agree on flag and pickups. The order of play comes from the links between rows. Blue pieces
// 1 and 2 lie open in m13, the stick frees 3 in m10 and the hammer frees 4 in m1; the m9 board
// takes them and shows `mike_seen`, which the m11 lock needs; the lock gives the key, and the key
// is the item m8 takes.
std::vector<CloseupEntry> closeups() {
    // Frame numbers belong to the timeline of the symbol in the same row, so they cannot be
    // carried over to another symbol. Where a row gives both, `solved` is the frame right after
    // `unlock`, as with 24 and 25 in m1. In m10 the pickup is listed on the room picture alone and
    // without `inert`, as the piece is taken there and not in the close-up.
    return {
        // m1: the hammer frees the fourth blue piece.
        closeup<ItemTarget>({.symbol = "Symbol23_229",
                             .done = &F::hammer_hitted,
                             .frames = {.unlock = 24, .solved = 25},
                             .pickups = {{.child = "pt1", .item = item::bluePiece, .taken = &F::blue_taken4}}},
                            {.item = item::hammer}),
        picture("Symbol22_228", &F::hammer_hitted,
                {{.child = "pt1", .item = item::bluePiece, .taken = &F::blue_taken4}}),
        // m2..m5: the filled can, poured four times.
        watering("Symbol10copy7_203", 1),
        watering("Symbol10copy5_201", 2),
        watering("Symbol10copy4_199", 3),
        watering("Symbol10copy2_197", 4),
        picture("Symbol13_202", &F::water_hitted1),
        picture("Symbol12copy2_200", &F::water_hitted2),
        picture("Symbol11copy2_198", &F::water_hitted3),
        picture("Symbol9_196", &F::water_hitted4),
        // m6: the spanner opens the case of four roses.
        closeup<ItemTarget>({.symbol = "Symbol19_213",
                             .done = &F::span_hitted,
                             .frames = {.unlock = 8, .solved = 9},
                             .pickups = roses()},
                            {.item = item::spanner}),
        picture("Symbol18_212", &F::span_hitted, roses()),
        // m7: the roll gives the box.
        closeup<ItemTarget>({.symbol = "Symbol15_206",
                             .done = &F::roll_hitted,
                             .frames = {.unlock = 11, .solved = 12},
                             .pickups = {{.child = "sk", .item = item::box, .taken = &F::box_taken}}},
                            {.item = item::roll}),
        picture("Symbol14copy2_205", &F::roll_hitted, {{.child = "sk", .item = item::box, .taken = &F::box_taken}}),
        // m8: the key opens the door onto room 2.
        closeup<ItemTarget>({.symbol = "Symbol102_193", .done = &F::key_hitted, .frames = {.unlock = 22, .solved = 23}},
                            {.item = item::key, .completion = Completion::close}),
        closeup<RoomPicture>({.symbol = "Symbol8copy_192", .done = &F::key_hitted},
                             {.exit = RoomExit::tapToLabel, .label = "f1"}),
        // m9: four blue pieces show the lock's combination.
        closeup<SlotBoard>({.symbol = "Symbol24_220", .shows = &F::mike_seen, .frames = {.solved = 2}},
                           {.item = item::bluePiece, .slots = FlagSeries::blueHitted}),
        picture("Room1Spot9Picture", &F::mike_seen),
        // m10: the stick knocks the third blue piece onto the room view.
        closeup<ItemTarget>({.symbol = "Symbol4_243", .done = &F::stick_hitted, .frames = {.unlock = 29, .solved = 30}},
                            {.item = item::stick, .completion = Completion::close}),
        closeup<RoomPicture>({.symbol = "Symbol3copy_242",
                              .done = &F::stick_hitted,
                              .pickups = {{.child = "pt1", .item = item::bluePiece, .taken = &F::blue_taken3}}}),
        // m11: the board's combination opens the lock on the key.
        closeup<DialLock>({.symbol = "Symbol101_232",
                           .done = &F::mike_used,
                           .frames = {.solveStart = 3, .unlock = 15, .solved = 16},
                           .pickups = {{.child = "sk", .item = item::key, .taken = &F::key_taken}}},
                          {.needs = {&F::mike_seen}, .dials = {.targets = {8, 3, 5, 7}}}),
        picture("Symbol100_231", &F::mike_used, {{.child = "sk", .item = item::key, .taken = &F::key_taken}}),
        // m12: the speaker gives the magnet dust.
        closeup<ItemTarget>({.symbol = "Symbol17_210",
                             .done = &F::speaker_hitted,
                             .frames = {.unlock = 11, .solved = 12},
                             .pickups = {{.child = "sk", .item = item::magnetDust, .taken = &F::magdust_taken}}},
                            {.item = item::speaker}),
        picture("Symbol16_209", &F::speaker_hitted,
                {{.child = "sk", .item = item::magnetDust, .taken = &F::magdust_taken}}),
        // m13: two blue pieces lying open; the picture turns at the first taken.
        closeup<PickupsOnly>({.symbol = "Symbol2copy2_191", .pickups = twoPieces}),
        closeup<RoomPicture>({.symbol = "Symbol1_188",
                              .done = &F::blue_taken1,
                              .resume = {{.flag = &F::blue_taken2, .frame = 3}},
                              .pickups = inert(twoPieces)}),
    };
}

}  // namespace

// The room is built on the first call and the same object is returned afterwards, so references to
// it stay valid until the program's statics are destroyed. The initialisers follow the field order
// of `Room`.
const Room& room1() {
    static const Room room{hotspots(), "room1.json", closeups()};
    return room;
}

}  // namespace tessera
