/*
 * Checks the MyVar record together with the table that describes its fields: names, kinds, stored
 * marks, start values, what a reset keeps and access by number. A table entry pairs a name with a
 * typed member pointer, so several tests walk the table and read the record through those
 * pointers. The expected names and values come from helpers or literal lists, which lets a mistake
 * in the table show up as a difference.
 */
#include "platform/store/memory_store.h"
#include "state/my_var.h"
#include "support/state_expectations.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace tessera {
namespace {

using testing::changedValue;
using testing::changeEveryField;

// A kind without fields gets no entry here, so at() in the test below throws instead of reading a
// zero.
std::map<FieldKind, int> kindCounts() {
    std::map<FieldKind, int> counts;
    for (const MyVarField& field : myVarFields()) ++counts[field.kind()];
    return counts;
}

// The four counts add up to the table's size, 145 + 9 + 3 + 1 = 158, which leaves no room for a
// field of another kind.
TEST(MyVarTable, HoldsTheRecordsFieldsByKind) {
    const auto counts = kindCounts();
    EXPECT_EQ(myVarFields().size(), 158u);
    EXPECT_EQ(counts.at(FieldKind::boolean), 145);
    EXPECT_EQ(counts.at(FieldKind::real), 9);
    EXPECT_EQ(counts.at(FieldKind::integer), 3);
    EXPECT_EQ(counts.at(FieldKind::text), 1);
}

TEST(MyVarTable, NamesAreUniqueAndExactlyTheRecordsFields) {
    std::set<std::string> names;
    for (const MyVarField& field : myVarFields()) {
        // Duplicates have to be caught at insertion, because the set drops them and the comparison
        // below would not notice.
        EXPECT_TRUE(names.insert(std::string(field.name)).second) << "twice: " << field.name;
    }
    // This is a copy, since the names that are not stored are added to it. Comparing whole sets
    // fails on a missing name as well as on an extra one.
    std::set<std::string> expected = testing::storedRecordKeys();
    expected.insert(testing::unstoredRecordFields().begin(), testing::unstoredRecordFields().end());
    EXPECT_EQ(names, expected);
}

// Works in both directions: a stored key without its mark fails, and so does a mark on a field
// that is not a stored key.
TEST(MyVarTable, StoredMarksAreTheSavedGamesRecordKeys) {
    std::set<std::string> stored;
    for (const MyVarField& field : myVarFields()) {
        if (field.inSave == InSave::stored) stored.insert(std::string(field.name));
    }
    EXPECT_EQ(stored, testing::storedRecordKeys());
}

struct SpellingCase {
    const char* name;
    std::optional<FieldKind> kind;  // nullopt: a near miss that must not be a field
};

class MyVarSpelling : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(MyVarSpelling, FindsTheAuthoredNameWithItsKind) {
    const MyVarField* field = findMyVarField(GetParam().name);
    // Found must match expected before anything is dereferenced. For a near miss both sides are
    // false, and the check of the kind is skipped.
    ASSERT_EQ(field != nullptr, GetParam().kind.has_value()) << GetParam().name;
    if (field) {
        EXPECT_EQ(field->kind(), *GetParam().kind) << GetParam().name;
    }
}

// The near misses show that lookup is exact: yes_Clicked is a field and Yes_Clicked is not, and
// IconCount5 exists while IconCount6 does not. A stem such as rose_taken is not a field by itself,
// and the member so is not in the table.
INSTANTIATE_TEST_SUITE_P(
    Names, MyVarSpelling,
    ::testing::Values(SpellingCase{"rose_taken1", FieldKind::boolean}, SpellingCase{"key_hitted2", FieldKind::boolean},
                      SpellingCase{"key_hitted", FieldKind::boolean}, SpellingCase{"IconCount5", FieldKind::real},
                      SpellingCase{"IconCount", FieldKind::real}, SpellingCase{"yes_Clicked", FieldKind::boolean},
                      SpellingCase{"Hint_clicked", FieldKind::boolean}, SpellingCase{"TopCount", FieldKind::real},
                      SpellingCase{"lastFrame", FieldKind::integer}, SpellingCase{"pframe", FieldKind::text},
                      SpellingCase{"whitpap_hitted", FieldKind::boolean},
                      SpellingCase{"all_screw_hitted", FieldKind::boolean},
                      SpellingCase{"colours_seen", FieldKind::boolean}, SpellingCase{"can_taken1", FieldKind::boolean},
                      SpellingCase{"rose_taken", std::nullopt}, SpellingCase{"key_hitted3", std::nullopt},
                      SpellingCase{"IconCount6", std::nullopt}, SpellingCase{"Yes_Clicked", std::nullopt},
                      SpellingCase{"colors_seen", std::nullopt}, SpellingCase{"pFrame", std::nullopt},
                      SpellingCase{"so", std::nullopt}, SpellingCase{"", std::nullopt}));

class Record : public ::testing::Test {
protected:
    MemoryStore store;
    MyVar myVar{store};
};

// The helper lists only the starts that are not Boolean, so a name absent from it must hold false.
// A number or text field left out of that list would fail, as its value is not a Boolean.
TEST_F(Record, StartsWithEveryFlagFalseAndTheListedStartValues) {
    const auto& starts = testing::nonBooleanRecordStarts();
    for (const MyVarField& field : myVarFields()) {
        const StoreValue value = valueOf<MyVarFields>(myVar, field.member);
        const auto start = starts.find(std::string(field.name));
        EXPECT_EQ(value, start == starts.end() ? StoreValue{false} : start->second) << field.name;
    }
    // Comparing addresses shows that the record refers to the given store itself and not to a
    // copy.
    EXPECT_EQ(&myVar.so, &store);
}

// The seed rises for each field in table order, whether the field is kept or not, so
// changedValue() yields again what changeEveryField() wrote. Skipping a step would shift the
// expected values of the fields after it.
TEST_F(Record, ResetKeepsExactlyTheFourSwitchesAndTheStore) {
    changeEveryField<MyVarFields>(myVar, myVarFields());
    myVar.reset_fun();
    // An untouched set of fields supplies the start values that the reset must bring back.
    const MyVarFields start;
    int seed = 0;
    for (const MyVarField& field : myVarFields()) {
        const bool kept = testing::keptByReset().contains(std::string(field.name));
        const StoreValue changed = changedValue<MyVarFields>(field.member, ++seed);
        const StoreValue expected = kept ? changed : valueOf<MyVarFields>(start, field.member);
        EXPECT_EQ(valueOf<MyVarFields>(myVar, field.member), expected) << field.name;
    }
    EXPECT_EQ(&myVar.so, &store);
}

// Uses the members directly and not through the table, so an error shared by the table and its
// helpers would still show. Reset returns cframe to 1 and not to 0, and HitClip survives it.
TEST_F(Record, ResetUndoesANewGamesWorthOfPlayByName) {
    myVar.screenDismiss = true;
    myVar.key_hitted2 = true;
    myVar.TopCount = 4;
    myVar.cframe = 9;
    myVar.HitClip = true;
    myVar.reset_fun();
    EXPECT_FALSE(myVar.screenDismiss);
    EXPECT_FALSE(myVar.key_hitted2);
    EXPECT_EQ(myVar.TopCount, 0);
    EXPECT_EQ(myVar.cframe, 1);
    EXPECT_TRUE(myVar.HitClip);
}

// The stem followed by a number from 1 to length gives the field's name.
struct SeriesCase {
    FlagSeries series;
    const char* stem;
    int length;
};

class NumberedFlags : public ::testing::TestWithParam<SeriesCase> {
protected:
    MemoryStore store;
    MyVar myVar{store};

    // Reaches the flag through its name, independently of flag(), by joining stem and number, as
    // in "rose_taken" and 3. The number must lie within the series, where the lookup finds a
    // Boolean field.
    bool byName(int n) const {
        const MyVarField* field = findMyVarField(std::string(GetParam().stem) + std::to_string(n));
        return myVar.*std::get<bool MyVarFields::*>(field->member);
    }
};

TEST_P(NumberedFlags, TheNthFlagIsTheFieldNamedWithN) {
    const auto [series, stem, length] = GetParam();
    // The loops below count up to length, so a wrong length ends the test here.
    ASSERT_EQ(seriesLength(series), length);
    for (int n = 1; n <= length; ++n) {
        EXPECT_FALSE(myVar.allOf(series));
        myVar.flag(series, n) = true;
        EXPECT_TRUE(myVar.anyOf(series));
        // After step n exactly the flags 1 to n are set. With n = 2 in a series of 4, flags 1 and
        // 2 are true and 3 and 4 false, so a swapped or shared flag is caught at once.
        for (int other = 1; other <= length; ++other) EXPECT_EQ(byName(other), other <= n) << stem << other;
    }
    EXPECT_TRUE(myVar.allOf(series));
}

// Numbering starts at 1, so a series of 4 refuses both 0 and 5, the nearest numbers on either
// side.
TEST_P(NumberedFlags, NumbersOutsideTheSeriesAreRefused) {
    EXPECT_FALSE(myVar.anyOf(GetParam().series));
    EXPECT_THROW(myVar.flag(GetParam().series, 0), std::out_of_range);
    EXPECT_THROW(myVar.flag(GetParam().series, GetParam().length + 1), std::out_of_range);
}

// The round series has five flags and the others have four, so callers should take the limit from
// seriesLength() and not assume one.
INSTANTIATE_TEST_SUITE_P(Series, NumberedFlags,
                         ::testing::Values(SeriesCase{FlagSeries::roseTaken, "rose_taken", 4},
                                           SeriesCase{FlagSeries::roseHitted, "rose_hitted", 4},
                                           SeriesCase{FlagSeries::blueHitted, "blue_hitted", 4},
                                           SeriesCase{FlagSeries::roundHitted, "round_hitted", 5},
                                           SeriesCase{FlagSeries::paperHitted, "paper_hitted", 4},
                                           SeriesCase{FlagSeries::paperClicked, "paper_clicked", 4},
                                           SeriesCase{FlagSeries::paperTaken, "paper_taken", 4},
                                           SeriesCase{FlagSeries::forkHitted, "fork_hitted", 4},
                                           SeriesCase{FlagSeries::waterHitted, "water_hitted", 4},
                                           SeriesCase{FlagSeries::knifeHitted, "knife_hitted", 4},
                                           SeriesCase{FlagSeries::screwHitted, "screw_hitted", 4}));

// Only the third flag may change. A fifth is refused, as the series ends at 4.
TEST_F(Record, RosePickupsAddressTheirFlagByNumber) {
    myVar.roseTaken(3) = true;
    EXPECT_TRUE(myVar.rose_taken3);
    EXPECT_FALSE(myVar.rose_taken1 || myVar.rose_taken2 || myVar.rose_taken4);
    EXPECT_THROW(myVar.roseTaken(5), std::out_of_range);
}

// The result points at the record's own field, so a caller can change the count in place. Item
// numbers do not match the suffixes: item 8 uses IconCount1 and item 11 uses IconCount2. An item
// without a counter gives null, which callers must check for.
TEST_F(Record, CountedItemsHaveTheirCounters) {
    EXPECT_EQ(myVar.itemCounter(1), &myVar.IconCount);
    EXPECT_EQ(myVar.itemCounter(8), &myVar.IconCount1);
    EXPECT_EQ(myVar.itemCounter(11), &myVar.IconCount2);
    EXPECT_EQ(myVar.itemCounter(19), &myVar.IconCount3);
    EXPECT_EQ(myVar.itemCounter(2), nullptr);
    EXPECT_EQ(myVar.itemCounter(0), nullptr);
}

}  // namespace
}  // namespace tessera
