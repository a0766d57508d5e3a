#pragma once

#include "state/field_member.h"
#include "state/my_var_fields.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessera {

class KeyValueStore;

// The fields of the game state record, with their start values.
struct MyVarFields {
#define TESSERA_DECLARE_FIELD(type, name, start, onReset, inSave) type name = start;
    TESSERA_MY_VAR_FIELDS(TESSERA_DECLARE_FIELD)
#undef TESSERA_DECLARE_FIELD
};

enum class OnReset { restart, keep };
enum class InSave { stored, unstored };

struct MyVarField {
    std::string_view name;
    FieldMember<MyVarFields> member;
    OnReset onReset;
    InSave inSave;

    FieldKind kind() const { return kindOf(member); }
};

// Every field of the record, in declaration order.
std::span<const MyVarField> myVarFields();
const MyVarField* findMyVarField(std::string_view name);

// Numbered flags that callers address by their number, each `stem` + 1..count.
enum class FlagSeries {
    roseTaken,     // rose_taken1..4: the four rose pickups
    roseHitted,    // rose_hitted1..4: the rose board
    blueHitted,    // blue_hitted1..4: the blue-piece board
    roundHitted,   // round_hitted1..5: the round-piece board
    paperHitted,   // paper_hitted1..4: the paper page of the examine panel
    paperClicked,  // paper_clicked1..4: the corner spots of the joined paper
    paperTaken,    // paper_taken1..4: one pickup opened by each use of the fork
    forkHitted,    // fork_hitted1..4
    waterHitted,   // water_hitted1..4: the four watering targets
    knifeHitted,   // knife_hitted1..4: the knife board
    screwHitted,   // screw_hitted1..4: the four screws
};

int seriesLength(FlagSeries series);

// The game state record: every progress flag, counter and navigation field,
// read and written directly by name, and the store the saved game lives in.
// It is created once per game, given the store its creator opened.
struct MyVar : MyVarFields {
    explicit MyVar(KeyValueStore& store) : so(store) {}

    KeyValueStore& so;

    // Every field back to its start value, except those marked `keep`.
    void reset_fun();

    // The n-th flag of a series, n from 1; std::out_of_range for any other n.
    bool& flag(FlagSeries series, int n);
    bool flag(FlagSeries series, int n) const;
    bool& roseTaken(int n) { return flag(FlagSeries::roseTaken, n); }
    bool allOf(FlagSeries series) const;
    bool anyOf(FlagSeries series) const;

    // The counter of a counted item (1, 8, 11 or 19); nullptr for any other item.
    double* itemCounter(int item);
    const double* itemCounter(int item) const { return const_cast<MyVar*>(this)->itemCounter(item); }
};

}  // namespace tessera
