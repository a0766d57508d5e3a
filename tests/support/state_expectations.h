/*
 * Holds hand-written expectations about saved state and a way to disturb that state. The tables
 * give key names, start values and value kinds; each is built on the first call and then shared by
 * const reference for the rest of the run. The templates walk a field table and give its fields
 * values derived from their position in it, so a test can tell whether state was really stored,
 * restored or reset. The tables and the templates do not use each other: a test brings them
 * together.
 */
#pragma once

// The record's fields and the saved game's keys as the game's design lists
// them, written out by hand so the tests do not take them from the code's table.

#include "state/field_member.h"

#include <map>
#include <set>
#include <string>
#include <variant>

namespace tessera::testing {

// Every field of MyVar that the saved game holds, under its own name.
inline const std::set<std::string>& storedRecordKeys() {
    // Names are matched exactly, case included: `pframe` here is a different key from the `pFrame`
    // among the main timeline's entries.
    static const std::set<std::string> keys = {
        "TopCount",         "HitClip",        "lastFrame",      "pframe",         "IconCount",
        "IconCount1",       "IconCount2",     "IconCount3",     "cframe",         "bgf",
        "menu_clicked",     "DragClip",       "panelFrame",     "opens",          "ClueCount",
        "IconCount4",       "IconCount5",     "stick_taken",    "hammer_taken",   "hammer_hitted",
        "blue_taken4",      "water_hitted1",  "water_hitted2",  "water_hitted3",  "water_hitted4",
        "span_hitted",      "rose_taken1",    "rose_taken2",    "rose_taken3",    "rose_taken4",
        "roll_hitted",      "box_taken",      "key_hitted",     "mike_seen",      "blue_hitted1",
        "blue_hitted2",     "blue_hitted3",   "blue_hitted4",   "mike_used",      "key_taken",
        "stick_hitted",     "blue_taken3",    "speaker_hitted", "magdust_taken",  "blue_taken1",
        "blue_taken2",      "scissor_taken",  "round_hitted1",  "round_hitted2",  "round_hitted3",
        "round_hitted4",    "round_hitted5",  "knife_taken",    "remote_hitted1", "remote_clicked",
        "remote_hitted2",   "smiley_moved",   "tv_seen",        "fork_hitted1",   "fork_hitted2",
        "fork_hitted3",     "fork_hitted4",   "paper_taken1",   "paper_taken2",   "paper_taken3",
        "paper_taken4",     "screw_hitted1",  "screw_hitted2",  "screw_hitted3",  "screw_hitted4",
        "all_screw_hitted", "speaker_taken",  "shapes_used",    "pizcut_taken",   "book_hitted",
        "book_solved",      "roll_taken",     "fruits_used",    "span_taken",     "tab_clicked",
        "tap_used",         "eggs_seen",      "sofa_clicked",   "blade_hitted",   "round_taken1",
        "round_taken2",     "key_hitted1",    "crowbar_taken",  "brush_taken",    "water_used",
        "book_taken",       "knob_hitted",    "cutter_taken",   "plate_used",     "key_taken1",
        "colours_used",     "remote_taken1",  "remote_taken2",  "level_used",     "key_taken2",
        "fork_taken",       "eggs_used",      "can_taken",      "knife_hitted1",  "knife_hitted2",
        "knife_hitted3",    "knife_hitted4",  "fruits_seen",    "veg_moved",      "carrot_taken",
        "can_hitted",       "can_taken1",     "piz_clicked",    "pizcut_hitted",  "plate_taken",
        "key_hitted2",      "blade_taken",    "tv_used",        "round_taken3",   "round_taken4",
        "round_taken5",     "crowbar_hitted", "colours_seen",   "rose_hitted1",   "rose_hitted2",
        "rose_hitted3",     "rose_hitted4",   "level_seen",     "carrot_used",    "letter_taken",
        "screw_taken",      "paper_hitted1",  "paper_hitted2",  "paper_hitted3",  "paper_hitted4",
        "any_paper_hitted", "paper_clicked1", "paper_clicked2", "paper_clicked3", "paper_clicked4",
        "box_clicked",      "knob_taken",     "carrot_hitted",  "carrot_seen",    "scissor_hitted",
        "whitpap_taken",    "whitpap_hitted", "brush_hitted",   "mag_clicked",    "shapes_seen",
        "plate_seen",
    };
    return keys;
}

// Fields of MyVar that hold only while the application runs.
inline const std::set<std::string>& unstoredRecordFields() {
    // None of these names appears in the stored set, so a field belongs to one set or the other. A
    // field that moves between them has to be moved in both.
    static const std::set<std::string> names = {"yes_Clicked", "no_Clicked",   "screenDismiss", "monopen",
                                                "monVal",      "Hint_clicked", "pause_clicked"};
    return names;
}

// The record's fields that are not Booleans, with their start values.
inline const std::map<std::string, StoreValue>& nonBooleanRecordStarts() {
    // The C++ type of each literal is part of the expectation, because a StoreValue remembers its
    // kind: TopCount starts as the double 0.0 and lastFrame as the integer 0, and the two do not
    // compare equal. A record field left out of this map is thereby expected to be Boolean,
    // HitClip and DragClip included, whatever their names suggest.
    static const std::map<std::string, StoreValue> starts = {
        {"TopCount", 0.0},         {"lastFrame", std::int32_t{0}},
        {"pframe", std::string()}, {"IconCount", 0.0},
        {"IconCount1", 0.0},       {"IconCount2", 0.0},
        {"IconCount3", 0.0},       {"cframe", std::int32_t{1}},
        {"bgf", std::int32_t{1}},  {"panelFrame", 1.0},
        {"ClueCount", 0.0},        {"IconCount4", 0.0},
        {"IconCount5", 0.0},
    };
    return starts;
}

// Being kept by a reset is separate from being saved: bgf, HitClip and menu_clicked are also
// stored keys, while pause_clicked is among the fields that are not stored.
inline const std::set<std::string>& keptByReset() {
    static const std::set<std::string> names = {"bgf", "HitClip", "menu_clicked", "pause_clicked"};
    return names;
}

// The main timeline's entries of a save, with the kind each is written with.
inline const std::map<std::string, FieldKind>& playKeys() {
    // The kind cannot be told from the name: min and sec are text while timeCnt is real, and score
    // is an integer while gid is real.
    static const std::map<std::string, FieldKind> keys = {
        {"timeCnt", FieldKind::real},
        {"gameStatus", FieldKind::boolean},
        {"timerunss", FieldKind::integer},
        {"min", FieldKind::text},
        {"sec", FieldKind::text},
        {"score", FieldKind::integer},
        {"array", FieldKind::itemList},
        {"ans", FieldKind::integer},
        {"gid", FieldKind::real},
        {"cleartimer", FieldKind::real},
        {"clueArr", FieldKind::textList},
        {"backArray", FieldKind::itemList},
        {"puzzlearry", FieldKind::itemList},
        {"arr", FieldKind::itemList},
        {"ksk", FieldKind::integer},
        {"objectTaken", FieldKind::integer},
        {"gesec", FieldKind::integer},
        {"sub", FieldKind::integer},
        {"mm", FieldKind::integer},
        {"pFrame", FieldKind::text},
    };
    return keys;
}

// A value of the member's kind that differs from every start value and, through
// `seed`, from the values given to other fields.
template <class Owner>
StoreValue changedValue(const FieldMember<Owner>& member, int seed) {
    // The member is a variant of pointers to members, so the visit runs the lambda with the
    // pointer type the field really has, and `Value` is that field's type. The explicit StoreValue
    // return type is needed because std::visit wants one result type for all alternatives.
    return std::visit(
        [seed](auto field) -> StoreValue {
            using Value = std::remove_reference_t<decltype(std::declval<Owner&>().*field)>;
            // Booleans have a single changed value, so `seed` cannot tell two of them apart, and
            // true counts as a change only for a field that starts false.
            if constexpr (std::is_same_v<Value, bool>) return true;
            else if constexpr (std::is_same_v<Value, double>) return seed + 2.0;
            else if constexpr (std::is_same_v<Value, std::int32_t>) return std::int32_t{seed + 2};
            else if constexpr (std::is_same_v<Value, std::string>) return "changed " + std::to_string(seed);
            else if constexpr (std::is_same_v<Value, IntList>) return IntList{seed, 34, -1};
            else return TextList{"changed", std::to_string(seed)};
        },
        member);
}

// Gives every field of the table its changed value.
template <class Owner, class Table>
void changeEveryField(std::type_identity_t<Owner>& owner, const Table& table) {
    // Seeds follow table order from 1, so the same table gives the same values on each call. The
    // third field, for example, gets seed 3: 5 if it is an integer, "changed 3" if text, {3, 34,
    // -1} if an item list.
    int seed = 0;
    for (const auto& field : table)
        assignIfSameKind<Owner>(owner, field.member, changedValue<Owner>(field.member, ++seed));
}

}  // namespace tessera::testing
