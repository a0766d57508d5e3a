/*
 * Holds the data that sets one room apart from another: its view symbol, arrows, hotspot
 * conditions and loose pickups. The rows are built once, on the first call of roomTable(), and
 * roomRowForView() searches those same rows by symbol. Flags are stored as member pointers, so the
 * table holds no game state and the record is supplied only when a condition is tested.
 */
#include "mechanics/room_table.h"

#include "mechanics/item_catalogue.h"

#include <algorithm>
#include <array>

namespace tessera {
namespace {

using F = MyVarFields;

RetiringCondition when(std::initializer_list<ProgressFlag> flags) { return RetiringCondition{flags}; }

// Position is meaning here: the Nth condition belongs to child `mN`, so inserting one in the
// middle shifts every later hotspot. In room 1 the first condition governs m1, water_used retires
// m2 to m5 together, and m6 stays live until all four rose flags are set. The number of conditions
// is also the number of hotspots the view looks for, 13 in room 1.
std::array<RoomRow, 6> buildTable() {
    return {{
        {1, "Symbol1_187", false, true,
         {when({&F::blue_taken4}), when({&F::water_used}), when({&F::water_used}), when({&F::water_used}),
          when({&F::water_used}), when({&F::rose_taken1, &F::rose_taken2, &F::rose_taken3, &F::rose_taken4}),
          when({&F::box_taken}), when({&F::key_hitted}), when({&F::mike_used}), when({&F::stick_hitted}),
          when({&F::key_taken}), when({&F::magdust_taken}), when({&F::blue_taken1, &F::blue_taken2})},
         {{"sk", item::stick, &F::stick_taken}, {"sk1", item::hammer, &F::hammer_taken}}},
        {2, "Symbol3_399", true, true,
         {when({&F::knife_taken}), when({&F::tv_used}), when({&F::paper_taken4}), when({&F::speaker_taken}),
          when({&F::pizcut_taken})},
         {{"sk", item::scissors, &F::scissor_taken}}},
        {3, "Symbol5_442", true, true,
         {when({&F::roll_taken}), when({&F::span_taken}), when({&F::eggs_used}),
          when({&F::round_taken1, &F::round_taken2}), when({&F::crowbar_taken})},
         {}},
        {4, "Symbol7_495", true, true,
         {when({&F::book_taken}), when({&F::cutter_taken}), when({&F::key_taken1}),
          when({&F::remote_taken1, &F::remote_taken2}), when({&F::key_taken2})},
         {{"sk", item::brush, &F::brush_taken}}},
        {5, "Symbol9_527", true, true,
         {when({&F::can_taken}), when({&F::fruits_used}), when({&F::carrot_taken}), when({&F::can_taken1}),
          when({&F::plate_taken}), when({&F::key_hitted2})},
         {{"sk", item::fork, &F::fork_taken}}},
        {6, "Symbol11_573", true, false,
         {when({&F::round_taken3, &F::round_taken4, &F::round_taken5}), when({&F::colours_used}),
          when({&F::level_used}), when({&F::letter_taken, &F::screw_taken})},
         {{"sk", item::blade, &F::blade_taken}}},
    }};
}

}  // namespace

bool RetiringCondition::holds(const MyVarFields& state) const {
    return !allOf.empty() && std::all_of(allOf.begin(), allOf.end(), [&](ProgressFlag flag) { return state.*flag; });
}

std::span<const RoomRow> roomTable() {
    // Static, because room views keep references to these rows; a table built per call would leave
    // them and the returned span dangling.
    static const std::array<RoomRow, 6> table = buildTable();
    return table;
}

const RoomRow* roomRowForView(std::string_view viewSymbol) {
    const auto rows = roomTable();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const RoomRow& r) { return r.viewSymbol == viewSymbol; });
    // Gives the address of the row inside the static table, not of a copy, so the caller may keep
    // it.
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace tessera
