/*
 * Describes room 4 as data: a hotspot row, a list of close-ups and the name of its art file,
 * joined into one Room. Each puzzle that gives items is followed by a room-side picture tied to
 * the same done flag and the same pickups, so a change to one belongs in both. The flags and items
 * also link the rooms: the colours and levels needed here are seen in room 6, while the book and
 * the second key are used in room 3 and the third key in room 5.
 */
#include "rooms/room4/room4.h"

#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/item_target.h"
#include "rooms/closeup/room_picture.h"
#include "rooms/closeup/tile_swap.h"
#include "rooms/room4/level_display.h"

namespace tessera {
namespace {

using F = MyVarFields;

// The conditions stand in the order of the close-ups m1 to m5. The fourth lists two flags because
// the crate holds two remote parts, each recorded on its own.
RoomRow hotspots() {
    return {4,
            "Symbol7_495",
            true,
            true,
            {when({&F::book_taken}), when({&F::cutter_taken}), when({&F::key_taken1}),
             when({&F::remote_taken1, &F::remote_taken2}), when({&F::key_taken2})},
            {{"sk", item::brush, &F::brush_taken}}};
}

constexpr GlowFilter selectedTile{.color = {255, 255, 0, 255}, .alpha = 1, .blurX = 4, .blurY = 4, .strength = 3};

// Shared by the crate's lock and its picture, so both name the same children, items and flags.
const std::vector<PickupRow> remoteParts = {
    {.child = "sk", .item = item::firstRemotePart, .taken = &F::remote_taken1},
    {.child = "sk1", .item = item::secondRemotePart, .taken = &F::remote_taken2}};

std::vector<CloseupEntry> closeups() {
    // The angles are indexed from zero but the tap counts start at 1, so count n uses entry n - 1:
    // the targets 3, 4, 5 and 7 stand at 108, 142, 180 and -88 degrees.
    const std::vector<double> angles(waterDialAngles.begin(), waterDialAngles.end());
    return {
        // m1: room 1's four waterings and the counts 3 4 5 7 give the book.
        closeup<DialLock>({.symbol = "Symbol61_520",
                           .done = &F::water_used,
                           .frames = {.solveStart = 3, .unlock = 13, .solved = 14},
                           .pickups = gives("sk", item::book, &F::book_taken)},
                          {.needs = FlagSeries::waterHitted, .dials = {.targets = {3, 4, 5, 7}, .angles = angles}}),
        picture("Symbol60_519", &F::water_used, gives("sk", item::book, &F::book_taken)),
        // m2: the knob gives the cutter.
        closeup<ItemTarget>({.symbol = "Symbol52_502",
                             .done = &F::knob_hitted,
                             .frames = {.unlock = 17, .solved = 18},
                             .pickups = gives("sk", item::cutter, &F::cutter_taken)},
                            {.item = item::knob}),
        picture("Symbol51_501", &F::knob_hitted, gives("sk", item::cutter, &F::cutter_taken)),
        // m3: the plate's picture put together gives the second key and takes the plate.
        closeup<TileSwap>(
            {.symbol = "Symbol50copy_497",
             .done = &F::plate_used,
             .frames = {.solveStart = 3, .unlock = 17, .solved = 18},
             .pickups = gives("sk", item::secondKey, &F::key_taken1)},
            {.layout = &tileCross(), .needs = {&F::plate_seen}, .glow = selectedTile, .takesAway = Removal::plateUsed}),
        picture("Symbol49_496", &F::plate_used, gives("sk", item::secondKey, &F::key_taken1)),
        // m4: the crate's colours give the two remote parts.
        closeup<DialLock>({.symbol = "Symbol55_505",
                           .done = &F::colours_used,
                           .frames = {.solveStart = 3, .unlock = 13, .solved = 14},
                           .pickups = remoteParts},
                          {.needs = {&F::colours_seen}, .dials = {.targets = {4, 6, 5, 3}}}),
        picture("Symbol54_504", &F::colours_used, remoteParts),
        // m5: the vases' levels 5 3 4 2 give the third key.
        closeup<DialLock>({.symbol = "Symbol58_512",
                           .done = &F::level_used,
                           .frames = {.solveStart = 3, .unlock = 17, .solved = 18},
                           .pickups = gives("sk", item::thirdKey, &F::key_taken2)},
                          {.needs = {&F::level_seen}, .dials = {.targets = {5, 3, 4, 2}, .levels = 5}}),
        closeup<LevelDisplay>({.symbol = "Symbol17copy5_513"}),
        picture("Symbol57_511", &F::level_used, gives("sk", item::thirdKey, &F::key_taken2)),
    };
}

}  // namespace

// Tiles are numbered from 1, so the first entry belongs to tile 1. Tile 3 is the centre, with four
// arms of two tiles: 2-1, 4-5, 7-6 and 8-9. Each link is listed from both ends, as 1 names 2 and 2
// names 1, and an edit must keep that. The start frames use each of 1 to 9 once. The layout is
// static because the tile swap is given its address.
const TileBoardLayout& tileCross() {
    static const TileBoardLayout layout{
        .neighbours = {{2}, {1, 3}, {2, 4, 8, 7}, {3, 5}, {4}, {7}, {3, 6}, {9, 3}, {8}},
        .startFrames = {3, 8, 5, 9, 1, 7, 2, 4, 6},
    };
    return layout;
}

// Built on the first call and kept from then on, so the reference stays valid. The first call must
// come after this file's remoteParts is initialised, so not from another file's static
// initialiser.
const Room& room4() {
    static const Room room{hotspots(), "room4.json", closeups()};
    return room;
}

}  // namespace tessera
