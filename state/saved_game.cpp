/*
 * Moves the game state between memory and the key-value store, and decides whether a saved game
 * can be continued. Saving walks the two field tables, writes each entry under its key and then
 * flushes; loading walks the same tables, puts the start value wherever an entry cannot be used,
 * and finally checks values that depend on the game's rooms and items. The record and the play
 * fields share one store, so their keys must differ: `pframe` and `pFrame` are two entries, told
 * apart by case alone.
 */
#include "state/saved_game.h"

#include "platform/store/key_value_store.h"
#include "state/my_var.h"
#include "state/play_fields.h"
#include "state/stored_numbers.h"

#include <array>
#include <cmath>
#include <set>

namespace tessera {
namespace {

// Must equal the name of the lastFrame row in the record, because loading reads the entry under
// that name.
constexpr const char* lastFrameKey = "lastFrame";

// What a saved game may name: the room frames, their hotspots and the items.
constexpr std::int32_t firstRoomFrame = 4;
constexpr std::int32_t lastRoomFrame = 9;
// One number per room frame, in frame order: frames 4 to 9 make the six entries. A change of the
// frame range needs a matching change here, since usableTopCount indexes this array with frame -
// firstRoomFrame.
constexpr std::array<int, 6> hotspotsPerRoom = {13, 5, 5, 5, 6, 4};
constexpr std::int32_t itemCount = 34;

bool usableRoomFrame(std::int32_t frame) { return frame >= firstRoomFrame && frame <= lastRoomFrame; }

// One bad item rejects the whole list: {3, 40} fails because 40 is above 34, and {3, 3} fails
// because the second insert finds 3 already there. An empty list passes.
bool usableItemList(const IntList& items) {
    std::set<std::int32_t> seen;
    for (const std::int32_t item : items) {
        if (item < 1 || item > itemCount || !seen.insert(item).second) return false;
    }
    return true;
}

// Accepts whole numbers from 0 to the hotspot count of the room. Frame 8 has index 4 and 6
// hotspots, so 6 passes and 7 does not. Outside the room frames the limit is 0, so only 0 passes.
bool usableTopCount(double topCount, std::int32_t roomFrame) {
    if (!std::isfinite(topCount) || topCount < 0 || std::trunc(topCount) != topCount) return false;
    const int hotspots =
        usableRoomFrame(roomFrame) ? hotspotsPerRoom[static_cast<std::size_t>(roomFrame - firstRoomFrame)] : 0;
    return topCount <= hotspots;
}

// A damaged or hand-edited save may name rooms, close-ups or items that do not
// exist; such an entry loads as if it were missing.
void dropUnusableEntries(MyVar& myVar, PlayFields& play) {
    // The order matters: TopCount is judged against lastFrame, so lastFrame is repaired first. A
    // save with frame 12 and TopCount 3 gets the start frame 0, which allows no hotspots, and
    // TopCount then falls back to 0 too.
    const MyVarFields startRecord;
    const PlayFields startPlay;
    if (!usableItemList(play.array)) play.array = startPlay.array;
    if (!usableRoomFrame(myVar.lastFrame)) myVar.lastFrame = startRecord.lastFrame;
    if (!usableTopCount(myVar.TopCount, myVar.lastFrame)) myVar.TopCount = startRecord.TopCount;
}

// Only single numbers are tested here. Booleans, texts and lists pass, and the item list gets its
// own check once everything is read.
bool usableValue(std::string_view key, const StoreValue& value) {
    if (const auto* real = std::get_if<double>(&value)) return usableStoredNumber(key, *real);
    if (const auto* integer = std::get_if<std::int32_t>(&value)) return usableStoredNumber(key, *integer);
    return true;
}

// Leaves the field with either the stored value or its start value, never with what it held
// before. The fallback applies when the entry is missing, when its number is refused and when its
// kind differs from the field's, such as a text stored for an integer field.
template <class Owner>
void readOrStart(const KeyValueStore& store, std::string_view key, Owner& owner, const Owner& start,
                 const FieldMember<Owner>& member) {
    const auto value = store.read(key);
    const bool loaded = value && usableValue(key, *value) && assignIfSameKind<Owner>(owner, member, *value);
    if (!loaded) copyField<Owner>(owner, start, member);
}

// Only puts the entries into the store; saveFun flushes them once, after the play fields have been
// written as well.
void writeRecord(const MyVar& myVar) {
    for (const MyVarField& field : myVarFields()) {
        if (field.inSave == InSave::stored) {
            myVar.so.write(std::string(field.name), valueOf<MyVarFields>(myVar, field.member));
        }
    }
}

void writePlayFields(KeyValueStore& store, const PlayFields& play) {
    for (const PlayFieldEntry& entry : playFieldEntries()) {
        if (entry.use == SavedUse::saved) store.write(std::string(entry.key), valueOf<PlayFields>(play, entry.member));
    }
}

// Unstored fields are skipped and keep their current values, so a load alone does not bring the
// whole record back to a known state.
void readRecord(MyVar& myVar) {
    const MyVarFields start;
    for (const MyVarField& field : myVarFields()) {
        if (field.inSave == InSave::stored) readOrStart<MyVarFields>(myVar.so, field.name, myVar, start, field.member);
    }
}

// Reads every row whatever its SavedUse, which is how `once` gets its start value on a load. Both
// fields with the key "arr" are filled from the same entry.
void readPlayFields(const KeyValueStore& store, PlayFields& play) {
    const PlayFields start;
    for (const PlayFieldEntry& entry : playFieldEntries()) readOrStart(store, entry.key, play, start, entry.member);
}

}  // namespace

// While `once` is false nothing is written and the call still reports success, so a success does
// not prove that the store changed. Since a load normally leaves `once` false, saving stays off
// until other code sets it. Otherwise the result is that of the flush.
StoreResult saveFun(const MyVar& myVar, const PlayFields& play) {
    if (!play.once) return StoreResult::success();
    writeRecord(myVar);
    writePlayFields(myVar.so, play);
    return myVar.so.flush();
}

// The check runs last because it needs values from both halves: lastFrame and TopCount from the
// record, the item list from the play fields.
void loadFun(MyVar& myVar, PlayFields& play) {
    readRecord(myVar);
    readPlayFields(myVar.so, play);
    dropUnusableEntries(myVar, play);
}

// Works on the store alone; the record and the play fields in memory keep their values.
StoreResult clearSavedGame(KeyValueStore& store) { return store.clear(); }

// Updates memory and store together so that the two agree. It does not look at `once` and does not
// flush here, unlike saveFun.
void writeLastFrame(MyVar& myVar, std::int32_t frame) {
    myVar.lastFrame = frame;
    myVar.so.write(lastFrameKey, frame);
}

// Looks only at the store and loads nothing, so it can be asked before loadFun. A store with data
// whose lastFrame is missing, not an integer or outside 4 to 9 gives `withheld`, which keeps that
// case apart from an empty store.
ContinueOffer continueOffer(const KeyValueStore& store) {
    if (!store.holdsData()) return ContinueOffer::emptyStore;
    // The value needs a name of its own because `frame` below points into it.
    const auto lastFrame = store.read(lastFrameKey);
    const auto* frame = lastFrame ? std::get_if<std::int32_t>(&*lastFrame) : nullptr;
    return frame && usableRoomFrame(*frame) ? ContinueOffer::offered : ContinueOffer::withheld;
}

}  // namespace tessera
