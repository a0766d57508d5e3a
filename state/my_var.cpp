/*
 * Builds a table of the record's fields from the row list and lets the rest of the program reach a
 * field by its name, its series and number, or its item. The table is made at compile time and
 * stays constant; the values are in each MyVar, reached through the member pointers the table
 * holds. A numbered flag is found by gluing its number to the stem of its series and searching the
 * table for that name. Reset walks the same table, so a new row takes part without a change here.
 */
#include "state/my_var.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tessera {
namespace {

// One row becomes one table entry. The text of the name doubles as the lookup name, and the type
// of the member pointer selects the FieldMember alternative, which is how the entry knows its
// kind.
#define TESSERA_FIELD_ROW(type, name, start, onReset, inSave) \
    MyVarField{#name, &MyVarFields::name, OnReset::onReset, InSave::inSave},

constexpr auto fieldTable = std::to_array<MyVarField>({TESSERA_MY_VAR_FIELDS(TESSERA_FIELD_ROW)});

#undef TESSERA_FIELD_ROW

// Stem and highest number of one series. For every number from 1 to the length, stem plus number
// must be a bool row of the field list, because seriesMember uses the entry it finds without a
// further check.
struct Series {
    std::string_view stem;
    int length;
};

// In the order of FlagSeries.
constexpr std::array<Series, 11> seriesTable{{
    {"rose_taken", 4},
    {"rose_hitted", 4},
    {"blue_hitted", 4},
    {"round_hitted", 5},
    {"paper_hitted", 4},
    {"paper_clicked", 4},
    {"paper_taken", 4},
    {"fork_hitted", 4},
    {"water_hitted", 4},
    {"knife_hitted", 4},
    {"screw_hitted", 4},
}};
// Holds as long as screwHitted is the last enumerator: its value 10 plus 1 gives the 11 rows. It
// compares only the count, so the order of the rows has to be kept by hand.
static_assert(seriesTable.size() == static_cast<std::size_t>(FlagSeries::screwHitted) + 1);

const Series& seriesOf(FlagSeries series) { return seriesTable[static_cast<std::size_t>(series)]; }

// Turns series and number into a member pointer: roundHitted with 5 looks up "round_hitted5",
// while roseTaken with 5 throws, since that series ends at 4. The range is tested before the
// lookup, so a bad number never becomes a name that is not in the table.
bool MyVarFields::*seriesMember(FlagSeries series, int n) {
    const Series& s = seriesOf(series);
    if (n < 1 || n > s.length) {
        throw std::out_of_range(std::string(s.stem) + " has no number " + std::to_string(n));
    }
    const MyVarField* field = findMyVarField(std::string(s.stem) + std::to_string(n));
    return std::get<bool MyVarFields::*>(field->member);
}

// Pairs an item number with the field that counts it. The counters are doubles in the field list,
// so the pointer type has to be double as well.
struct CountedItem {
    int item;
    double MyVarFields::*counter;
};

constexpr std::array<CountedItem, 4> countedItems{{
    {1, &MyVarFields::IconCount},
    {8, &MyVarFields::IconCount1},
    {11, &MyVarFields::IconCount2},
    {19, &MyVarFields::IconCount3},
}};

}  // namespace

std::span<const MyVarField> myVarFields() { return fieldTable; }

// A linear search with an exact, case-sensitive match; null for an unknown name. The entry belongs
// to the constant table, so the pointer stays valid for the whole run.
const MyVarField* findMyVarField(std::string_view name) {
    const auto found = std::ranges::find(fieldTable, name, &MyVarField::name);
    return found == fieldTable.end() ? nullptr : &*found;
}

int seriesLength(FlagSeries series) { return seriesOf(series).length; }

// Copies from a freshly built record, so the start values come from the field list alone. Only
// memory changes: the store keeps its entries until something writes to it.
void MyVar::reset_fun() {
    const MyVarFields start;
    for (const MyVarField& field : fieldTable) {
        if (field.onReset == OnReset::restart) copyField<MyVarFields>(*this, start, field.member);
    }
}

// The reference points into this record, so assigning through it sets the named field itself, and
// code reading that field by name sees the change.
bool& MyVar::flag(FlagSeries series, int n) { return this->*seriesMember(series, n); }

bool MyVar::flag(FlagSeries series, int n) const { return this->*seriesMember(series, n); }

// Stops at the first flag that is not set; allOf and anyOf both count from 1, as flag() requires.
bool MyVar::allOf(FlagSeries series) const {
    for (int n = 1; n <= seriesLength(series); ++n) {
        if (!flag(series, n)) return false;
    }
    return true;
}

bool MyVar::anyOf(FlagSeries series) const {
    for (int n = 1; n <= seriesLength(series); ++n) {
        if (flag(series, n)) return true;
    }
    return false;
}

// Searches by item number, so item 8 gives the address of IconCount1. The pointer leads into this
// record and must not outlive it; callers have to allow for null, since most item numbers have no
// counter.
double* MyVar::itemCounter(int item) {
    const auto found = std::ranges::find(countedItems, item, &CountedItem::item);
    return found == countedItems.end() ? nullptr : &(this->*found->counter);
}

}  // namespace tessera
