/*
 * Tests saving, loading and clearing a game through a key-value store, first in memory and then on
 * disk with the store closed and reopened. A save copies the record and the play fields into the
 * store and flushes once; a load puts start values in place of entries that are missing, of
 * another kind or out of range. Several tests walk the field tables instead of naming fields, so
 * they follow the tables as these grow. The flag `once` has to be true before a save, or nothing
 * is written.
 */
#include "state/saved_game.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "state/my_var.h"
#include "state/play_fields.h"
#include "store_test_support.h"
#include "support/state_expectations.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <set>

namespace tessera {
namespace {

using store_test::TempDir;
using testing::changeEveryField;

// Collecting the keys in a set makes the comparison independent of the order in which the store
// lists them.
std::set<std::string> keysOf(const KeyValueStore& store) {
    const auto keys = store.keys();
    return {keys.begin(), keys.end()};
}

// Joins the record's stored keys with the play keys; a key found in both would count once.
std::set<std::string> everySavedKey() {
    std::set<std::string> keys = testing::storedRecordKeys();
    for (const auto& [key, kind] : testing::playKeys()) keys.insert(key);
    return keys;
}

// Looks a key up among the play keys first, then among the record's non-boolean start values. A
// key in neither table is taken to be boolean, so a new record field of another kind has to be
// listed there.
FieldKind expectedKind(const std::string& key) {
    if (const auto play = testing::playKeys().find(key); play != testing::playKeys().end()) return play->second;
    const auto& starts = testing::nonBooleanRecordStarts();
    const auto start = starts.find(key);
    return start == starts.end() ? FieldKind::boolean : kindOf(start->second);
}

// Every field the saved game holds is at its start value (`once` included).
void expectSavedFieldsAtStart(const MyVar& myVar, const PlayFields& play) {
    const MyVarFields recordStart;
    for (const MyVarField& field : myVarFields()) {
        // Unstored fields are not touched by a load, so they may still hold whatever the test gave
        // them.
        if (field.inSave == InSave::unstored) continue;
        EXPECT_EQ(valueOf<MyVarFields>(myVar, field.member), valueOf<MyVarFields>(recordStart, field.member))
            << field.name;
    }
    const PlayFields playStart;
    for (const PlayFieldEntry& entry : playFieldEntries()) {
        EXPECT_EQ(valueOf<PlayFields>(play, entry.member), valueOf<PlayFields>(playStart, entry.member)) << entry.name;
    }
}

class SavedGameInMemory : public ::testing::Test {
protected:
    // With `once` false a save succeeds without writing anything, which would leave most tests
    // here with an empty store.
    SavedGameInMemory() { play.once = true; }

    // The store is declared before `myVar`, which is built on it: members are constructed in the
    // order of their declaration.
    MemoryStore store;
    MyVar myVar{store};
    PlayFields play;
};

TEST_F(SavedGameInMemory, SaveWritesEveryKeyWithItsKindAndFlushesOnce) {
    const StoreResult result = saveFun(myVar, play);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(store.flushCount(), 1);
    // The expected set comes from tables, so a key lost from them and from the save alike would go
    // unnoticed without this fixed count. Adding or removing a saved key means changing the
    // number.
    ASSERT_EQ(everySavedKey().size(), 171u);
    EXPECT_EQ(keysOf(store), everySavedKey());
    for (const auto& [key, value] : store.onDisk()) EXPECT_EQ(kindOf(value), expectedKind(key)) << key;
}

TEST_F(SavedGameInMemory, NothingIsSavedBeforeTheFirstEntrySetup) {
    play.once = false;
    // Gives the save a changed value to write, so that the empty store below is due to `once`
    // alone.
    myVar.key_hitted2 = true;
    EXPECT_TRUE(saveFun(myVar, play).ok());
    EXPECT_FALSE(store.holdsData());
    EXPECT_EQ(store.flushCount(), 0);
}

TEST_F(SavedGameInMemory, ArrHoldsDummyarryAndOnceIsNeverWritten) {
    // The two lists differ so that the test can tell which one was written: the key "arr" receives
    // {7, 8} from `dummyarry`, not {3}.
    play.arr = {3};
    play.dummyarry = {7, 8};
    ASSERT_TRUE(saveFun(myVar, play).ok());
    EXPECT_EQ(store.read("arr"), StoreValue(IntList{7, 8}));
    EXPECT_FALSE(store.read("once"));
}

TEST_F(SavedGameInMemory, AFailedWriteToDiskIsReportedAndKeepsTheOldSave) {
    myVar.TopCount = 3;
    ASSERT_TRUE(saveFun(myVar, play).ok());
    // Only the next flush fails. The first save has already put 3 on disk, so the failed one must
    // leave 3 there although the field is now 5.
    store.failNextFlush("disk full");
    myVar.TopCount = 5;
    const StoreResult result = saveFun(myVar, play);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message(), "disk full");
    EXPECT_EQ(store.onDisk().at("TopCount"), StoreValue(3.0));
}

TEST_F(SavedGameInMemory, MissingKeysLoadAsStartValues) {
    // Moves the fields away from their start values first; otherwise a load that did nothing would
    // pass.
    changeEveryField<MyVarFields>(myVar, myVarFields());
    changeEveryField<PlayFields>(play, playFieldEntries());
    loadFun(myVar, play);
    expectSavedFieldsAtStart(myVar, play);
    // These three start values are spelled out because they differ from the plain zero or empty
    // list a missing entry might suggest.
    EXPECT_EQ(myVar.cframe, 1);
    EXPECT_EQ(myVar.panelFrame, 1);
    EXPECT_EQ(play.clueArr, TextList{""});
}

TEST_F(SavedGameInMemory, EntriesOfAnotherKindLoadAsStartValues) {
    for (const std::string& key : everySavedKey()) {
        // Gives each key a value of the wrong kind: boolean keys get the integer 1, and the others
        // get true.
        store.write(key, expectedKind(key) == FieldKind::boolean ? StoreValue(std::int32_t{1}) : StoreValue(true));
    }
    store.write("lastFrame", 4.0);  // a real, not the integer a room frame writes
    store.write("once", std::int32_t{1});
    changeEveryField<MyVarFields>(myVar, myVarFields());
    changeEveryField<PlayFields>(play, playFieldEntries());
    loadFun(myVar, play);
    expectSavedFieldsAtStart(myVar, play);
}

// A save never writes `once`, but a load does read it, so an entry put into the store by other
// means takes effect.
TEST_F(SavedGameInMemory, LoadReadsOnceLikeAnyOtherKey) {
    store.write("once", true);
    play.once = false;
    loadFun(myVar, play);
    EXPECT_TRUE(play.once);
}

TEST_F(SavedGameInMemory, LoadLeavesTheRunOnlyFieldsAlone) {
    ASSERT_TRUE(saveFun(myVar, play).ok());
    myVar.screenDismiss = true;
    myVar.monVal = true;
    myVar.pause_clicked = true;
    loadFun(myVar, play);
    EXPECT_TRUE(myVar.screenDismiss);
    EXPECT_TRUE(myVar.monVal);
    EXPECT_TRUE(myVar.pause_clicked);
    // The fixture set `once` to true and the save left it out, so the load finds no entry and puts
    // it back to false.
    EXPECT_FALSE(play.once);
}

TEST_F(SavedGameInMemory, ARoomEntryWritesLastFrameWithoutWritingToDisk) {
    // Sets the field and the store's entry together but does not flush, so the new frame is in
    // memory while the disk stays empty.
    writeLastFrame(myVar, 7);
    EXPECT_EQ(myVar.lastFrame, 7);
    EXPECT_EQ(store.read("lastFrame"), StoreValue(std::int32_t{7}));
    EXPECT_EQ(store.flushCount(), 0);
    EXPECT_TRUE(store.onDisk().empty());
}

TEST_F(SavedGameInMemory, ContinueIsOfferedOnlyForAStoredRoom) {
    EXPECT_EQ(continueOffer(store), ContinueOffer::emptyStore);

    ASSERT_TRUE(saveFun(myVar, play).ok());  // still on lastFrame 0
    // The store now holds data, but frame 0 is no room, so the answer changes from emptyStore to
    // withheld.
    EXPECT_EQ(continueOffer(store), ContinueOffer::withheld);

    myVar.lastFrame = 4;
    ASSERT_TRUE(saveFun(myVar, play).ok());
    EXPECT_EQ(continueOffer(store), ContinueOffer::offered);

    // Frame 4 was accepted as an integer just above; the same number stored as a real is refused.
    store.write("lastFrame", 4.0);
    EXPECT_EQ(continueOffer(store), ContinueOffer::withheld);
}

TEST(SavedGameRoomEntry, LastFrameAloneOffersContinueUntilTheApplicationRestarts) {
    MemoryStore store;
    MyVar myVar{store};
    writeLastFrame(myVar, 4);
    EXPECT_EQ(continueOffer(store), ContinueOffer::offered);

    // A restart is imitated by building a new store from what reached the disk, which is nothing
    // here because writeLastFrame does not flush.
    MemoryStore restarted(store.onDisk());
    EXPECT_EQ(continueOffer(restarted), ContinueOffer::emptyStore);
}

// A damaged or hand-edited save: each unusable entry loads as its start value.
struct TamperedCase {
    const char* what;
    const char* key;
    StoreValue value;
    bool continueOffered;
};

class TamperedSave : public ::testing::TestWithParam<TamperedCase> {};

// Saves a good game, overwrites one entry, then loads into fresh objects. The fields that the bad
// entry does not affect must keep their saved values, which shows that one bad entry does not
// discard the whole save.
TEST_P(TamperedSave, UnusableEntryLoadsAsMissing) {
    MemoryStore store;
    MyVar myVar{store};
    PlayFields play;
    play.once = true;
    myVar.lastFrame = 5;  // room 2, five hotspots
    myVar.TopCount = 2;
    play.array = {3, 1};
    ASSERT_TRUE(saveFun(myVar, play).ok());
    store.write(GetParam().key, GetParam().value);
    EXPECT_EQ(continueOffer(store) == ContinueOffer::offered, GetParam().continueOffered) << GetParam().what;

    MyVar loaded{store};
    PlayFields loadedPlay;
    loadFun(loaded, loadedPlay);
    const std::string key = GetParam().key;
    EXPECT_EQ(loaded.lastFrame, key == "lastFrame" ? 0 : 5) << GetParam().what;
    // TopCount is limited by the room that lastFrame names, so losing the frame loses the count
    // too: with lastFrame 10 the saved 2 loads as 0, while `array` still loads as {3, 1}.
    EXPECT_EQ(loaded.TopCount, key == "TopCount" || key == "lastFrame" ? 0 : 2) << GetParam().what;
    EXPECT_EQ(loadedPlay.array, key == "array" ? IntList{} : (IntList{3, 1})) << GetParam().what;
}

// Only a bad lastFrame withholds the continue offer; a bad list or count is dropped and the game
// can still go on. NaN has its own case because ordered comparisons with it are false, so it can
// slip past a check written as two limits.
INSTANTIATE_TEST_SUITE_P(
    Entries, TamperedSave,
    ::testing::Values(TamperedCase{"an item past 34", "array", IntList{3, 35}, true},
                      TamperedCase{"item 0", "array", IntList{0}, true},
                      TamperedCase{"an item twice", "array", IntList{3, 3}, true},
                      TamperedCase{"texts where items belong", "array", TextList{"3"}, true},
                      TamperedCase{"a frame before the rooms", "lastFrame", std::int32_t{2}, false},
                      TamperedCase{"a frame after the rooms", "lastFrame", std::int32_t{10}, false},
                      TamperedCase{"a text for the frame", "lastFrame", std::string("5"), false},
                      TamperedCase{"more close-ups than the room has", "TopCount", 6.0, true},
                      TamperedCase{"a negative close-up", "TopCount", -1.0, true},
                      TamperedCase{"half a close-up", "TopCount", 1.5, true},
                      TamperedCase{"no number at all", "TopCount", std::numeric_limits<double>::quiet_NaN(), true}));

// Numbers the game could not have written load as missing; the edges of each
// range still load.
struct StoredNumberCase {
    const char* key;
    StoreValue value;
    bool loads;
};

class StoredNumber : public ::testing::TestWithParam<StoredNumberCase> {};

// Stores a single key, loads, and finds the field by that key in the record's table or, failing
// that, in the play table. The loaded value must equal the stored one or the field's start value.
TEST_P(StoredNumber, LoadsOnlyWhenTheGameCouldHaveWrittenIt) {
    MemoryStore store;
    store.write(GetParam().key, GetParam().value);
    MyVar myVar{store};
    PlayFields play;
    loadFun(myVar, play);
    const MyVarField* recordField = findMyVarField(GetParam().key);
    const PlayFieldEntry* playEntry = nullptr;
    for (const PlayFieldEntry& entry : playFieldEntries()) {
        if (entry.key == GetParam().key) playEntry = &entry;
    }
    // Stops on a key that neither table knows; past this point a null `recordField` means that
    // `playEntry` is set.
    ASSERT_TRUE(recordField || playEntry) << GetParam().key;
    const StoreValue loaded =
        recordField ? valueOf<MyVarFields>(myVar, recordField->member) : valueOf<PlayFields>(play, playEntry->member);
    const StoreValue start = recordField ? valueOf<MyVarFields>(MyVarFields{}, recordField->member)
                                         : valueOf<PlayFields>(PlayFields{}, playEntry->member);
    EXPECT_EQ(loaded, GetParam().loads ? GetParam().value : start) << GetParam().key;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::int32_t topInt = std::numeric_limits<std::int32_t>::max();

// The cases sit on both sides of each limit: timeCnt takes 300 but neither 301 nor 12.5, and ans
// takes 34 but not 35. The limits differ between similar keys, as IconCount refuses 5 while
// IconCount2 takes it. cframe keeps even a negative number.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoredNumber,
    ::testing::Values(StoredNumberCase{"timeCnt", nan, false}, StoredNumberCase{"timeCnt", infinity, false},
                      StoredNumberCase{"timeCnt", -1.0, false}, StoredNumberCase{"timeCnt", 301.0, false},
                      StoredNumberCase{"timeCnt", 12.5, false}, StoredNumberCase{"timeCnt", 300.0, true},
                      StoredNumberCase{"timerunss", std::int32_t{-5}, false},
                      StoredNumberCase{"timerunss", topInt, true}, StoredNumberCase{"score", std::int32_t{-1}, false},
                      StoredNumberCase{"score", topInt, true}, StoredNumberCase{"IconCount", 5.0, false},
                      StoredNumberCase{"IconCount", 4.0, true}, StoredNumberCase{"IconCount2", 5.0, true},
                      StoredNumberCase{"IconCount3", -infinity, false}, StoredNumberCase{"IconCount1", 0.5, false},
                      StoredNumberCase{"ans", std::int32_t{35}, false}, StoredNumberCase{"ans", std::int32_t{34}, true},
                      StoredNumberCase{"gid", nan, false}, StoredNumberCase{"gid", 1e300, false},
                      StoredNumberCase{"panelFrame", -infinity, false}, StoredNumberCase{"ClueCount", nan, false},
                      StoredNumberCase{"cframe", std::int32_t{-7}, true}));

// The same game on the real store, reopened between save and load as a restart would.
class SavedGameOnDisk : public ::testing::Test {
protected:
    // Each call makes a new store object over the same folder and name, so a second call sees what
    // the first one left on disk.
    std::unique_ptr<SqliteStore> open() { return std::make_unique<SqliteStore>(dir.path(), "tessera"); }

    TempDir dir;
};

TEST_F(SavedGameOnDisk, EveryFieldComesBackWithItsKind) {
    auto firstStore = open();
    MyVar saved{*firstStore};
    PlayFields savedPlay;
    changeEveryField<MyVarFields>(saved, myVarFields());
    changeEveryField<PlayFields>(savedPlay, playFieldEntries());
    // Values a real game can hold, so that the load keeps them.
    saved.lastFrame = 7;
    // changeEveryField picks values without regard to ranges, so the limited fields are set again
    // here; a value out of range would load as its start value and fail the comparison.
    saved.TopCount = 4;
    saved.IconCount = 1;
    saved.IconCount1 = 2;
    saved.IconCount2 = 5;
    saved.IconCount3 = 3;
    savedPlay.timeCnt = 299;
    savedPlay.ans = 34;
    savedPlay.array = {7, 34, 1};
    savedPlay.once = true;
    ASSERT_TRUE(saveFun(saved, savedPlay).ok());
    // Closes the first store before the second opens, so the values can only come from the disk.
    firstStore.reset();

    auto secondStore = open();
    MyVar loaded{*secondStore};
    PlayFields loadedPlay;
    loadedPlay.once = true;
    loadFun(loaded, loadedPlay);

    const MyVarFields start;
    for (const MyVarField& field : myVarFields()) {
        // `loaded` is a new record, so fields that are not stored must still have their start
        // values.
        const MyVarFields& expected = field.inSave == InSave::stored ? saved : start;
        EXPECT_EQ(valueOf<MyVarFields>(loaded, field.member), valueOf<MyVarFields>(expected, field.member))
            << field.name;
    }
    // Two fields do not come back as they were: `arr` returns with the contents of `dummyarry`,
    // and `once` returns as false because it is not saved.
    PlayFields expectedPlay = savedPlay;
    expectedPlay.arr = savedPlay.dummyarry;
    expectedPlay.once = false;
    for (const PlayFieldEntry& entry : playFieldEntries()) {
        EXPECT_EQ(valueOf<PlayFields>(loadedPlay, entry.member), valueOf<PlayFields>(expectedPlay, entry.member))
            << entry.name;
    }
}

TEST_F(SavedGameOnDisk, ClearEmptiesMemoryAndDisk) {
    auto store = open();
    MyVar myVar{*store};
    PlayFields play;
    play.once = true;
    myVar.lastFrame = 6;
    // Puts a game on disk first, so that the checks after clearing have something to miss.
    ASSERT_TRUE(saveFun(myVar, play).ok());

    ASSERT_TRUE(clearSavedGame(*store).ok());
    EXPECT_FALSE(store->holdsData());
    EXPECT_EQ(continueOffer(*store), ContinueOffer::emptyStore);
    store.reset();

    // A newly opened store reads the disk again, which shows that the clearing was not limited to
    // memory.
    EXPECT_FALSE(open()->holdsData());
}

}  // namespace
}  // namespace tessera
