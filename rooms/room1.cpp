#include "rooms/room1.h"

#include "mechanics/item_catalogue.h"
#include "rooms/closeup_template.h"

#include <iostream>
#include <vector>

namespace tessera {
namespace {

// On a room-side picture, pickups are pictures that only hide once taken.
std::vector<PickupRow> inert(std::vector<PickupRow> pickups) {
    for (PickupRow& pickup : pickups) pickup.live = false;
    return pickups;
}

CloseupRow picture(std::string_view symbol, std::string_view done, std::vector<PickupRow> pickups = {}) {
    return {.symbol = symbol, .kind = CloseupKind::roomPicture, .done = done, .pickups = inert(std::move(pickups))};
}

CloseupRow watering(std::string_view symbol, int place) {
    return {.symbol = symbol, .item = item::filledCan, .numbered = {.series = FlagSeries::waterHitted},
            .setIndex = place, .frames = {.unlock = 38, .solved = 39}};
}

std::vector<PickupRow> roses() {
    std::vector<PickupRow> four;
    for (const auto& [child, taken] : {std::pair{"pt1", "rose_taken1"}, std::pair{"pt2", "rose_taken2"},
                                       std::pair{"pt3", "rose_taken3"}, std::pair{"pt4", "rose_taken4"}}) {
        four.push_back({.child = child, .item = item::rose, .taken = taken});
    }
    return four;
}

const std::vector<PickupRow> twoPieces = {{.child = "pt1", .item = item::bluePiece, .taken = "blue_taken1"},
                                          {.child = "pt2", .item = item::bluePiece, .taken = "blue_taken2"}};

std::vector<CloseupRow> rows() {
    return {
        // m1: the hammer frees the fourth blue piece.
        {.symbol = "Symbol23_229", .item = item::hammer, .done = "hammer_hitted", .frames = {.unlock = 24, .solved = 25},
         .pickups = {{.child = "pt1", .item = item::bluePiece, .taken = "blue_taken4"}}},
        picture("Symbol22_228", "hammer_hitted", {{.child = "pt1", .item = item::bluePiece, .taken = "blue_taken4"}}),
        // m2..m5: the filled can, poured four times.
        watering("Symbol10copy7_203", 1),
        watering("Symbol10copy5_201", 2),
        watering("Symbol10copy4_199", 3),
        watering("Symbol10copy2_197", 4),
        picture("Symbol13_202", "water_hitted1"),
        picture("Symbol12copy2_200", "water_hitted2"),
        picture("Symbol11copy2_198", "water_hitted3"),
        picture("Symbol9_196", "water_hitted4"),
        // m6: the spanner opens the case of four roses.
        {.symbol = "Symbol19_213", .item = item::spanner, .done = "span_hitted", .frames = {.unlock = 8, .solved = 9},
         .pickups = roses()},
        picture("Symbol18_212", "span_hitted", roses()),
        // m7: the roll gives the box.
        {.symbol = "Symbol15_206", .item = item::roll, .done = "roll_hitted", .frames = {.unlock = 11, .solved = 12},
         .pickups = {{.child = "sk", .item = item::box, .taken = "box_taken"}}},
        picture("Symbol14copy2_205", "roll_hitted", {{.child = "sk", .item = item::box, .taken = "box_taken"}}),
        // m8: the key opens the door onto room 2.
        {.symbol = "Symbol102_193", .item = item::key, .done = "key_hitted", .frames = {.unlock = 22, .solved = 23},
         .completion = Completion::close},
        {.symbol = "Symbol8copy_192", .kind = CloseupKind::roomPicture, .done = "key_hitted",
         .exit = RoomExit::tapToLabel, .label = "f1"},
        // m9: four blue pieces show the lock's combination.
        {.symbol = "Symbol24_220", .kind = CloseupKind::slotBoard, .item = item::bluePiece,
         .numbered = {.series = FlagSeries::blueHitted}, .shows = "mike_seen", .frames = {.solved = 2}},
        // m10: the stick knocks the third blue piece onto the room view.
        {.symbol = "Symbol4_243", .item = item::stick, .done = "stick_hitted", .frames = {.unlock = 29, .solved = 30},
         .completion = Completion::close},
        {.symbol = "Symbol3copy_242", .kind = CloseupKind::roomPicture, .done = "stick_hitted",
         .pickups = {{.child = "pt1", .item = item::bluePiece, .taken = "blue_taken3"}}},
        // m11: the board's combination opens the lock on the key.
        {.symbol = "Symbol101_232", .kind = CloseupKind::dialLock, .done = "mike_used", .needs = {.names = {"mike_seen"}},
         .frames = {.solveStart = 3, .unlock = 15, .solved = 16},
         .pickups = {{.child = "sk", .item = item::key, .taken = "key_taken"}}, .dials = {.targets = {8, 3, 5, 7}}},
        picture("Symbol100_231", "mike_used", {{.child = "sk", .item = item::key, .taken = "key_taken"}}),
        // m12: the speaker gives the magnet dust.
        {.symbol = "Symbol17_210", .item = item::speaker, .done = "speaker_hitted", .frames = {.unlock = 11, .solved = 12},
         .pickups = {{.child = "sk", .item = item::magnetDust, .taken = "magdust_taken"}}},
        picture("Symbol16_209", "speaker_hitted", {{.child = "sk", .item = item::magnetDust, .taken = "magdust_taken"}}),
        // m13: two blue pieces lying open; the picture turns at the first taken.
        {.symbol = "Symbol2copy2_191", .kind = CloseupKind::pickupsOnly, .pickups = twoPieces},
        {.symbol = "Symbol1_188", .kind = CloseupKind::roomPicture, .done = "blue_taken1",
         .resume = {{.flag = "blue_taken2", .frame = 3}}, .pickups = inert(twoPieces)},
    };
}

}  // namespace

std::span<const CloseupRow> room1Closeups() {
    static const std::vector<CloseupRow> table = rows();
    return table;
}

void registerRoom1(ClipRegistry& registry, PlayContext& play) {
    for (const std::string& error : registerCloseups(registry, play, room1Closeups())) std::cerr << "room 1: " << error << '\n';
}

}  // namespace tessera
