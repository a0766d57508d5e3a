// A damaged saved game: rows of any key, kind and stored cell, decoded as the
// store decodes its file, then loaded. Whatever loads must be a game the rooms
// can show: a room frame or none, a close-up the room has, items 1..34 once,
// finite whole numbers.

#include "fuzz_input.h"
#include "platform/store/memory_store.h"
#include "platform/store/stored_cell.h"
#include "state/my_var.h"
#include "state/play_fields.h"
#include "state/saved_game.h"
#include "state/stored_numbers.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tessera;

// Taken from the field tables themselves, so a field added there is fuzzed without a change here.
const std::vector<std::string>& savedKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const MyVarField& field : myVarFields()) all.emplace_back(field.name);
        for (const PlayFieldEntry& entry : playFieldEntries()) all.emplace_back(entry.key);
        return all;
    }();
    return keys;
}

// All the payloads are filled whatever the type, so a cell may carry contents that do not fit its
// type.
StoredCell cellFrom(fuzz::FuzzInput& in) {
    StoredCell cell;
    cell.type = static_cast<StoredCell::Type>(in.byte() % 5);
    cell.integer = in.plain<std::int64_t>();
    cell.real = in.plain<double>();
    cell.bytes = in.text(64);
    return cell;
}

// Aborts rather than asserts, so the check also works in builds with NDEBUG and the fuzzer records
// the input.
void require(bool holds) {
    if (!holds) std::abort();
}

// Values of other kinds pass without a check.
void requireUsable(std::string_view key, const StoreValue& value) {
    if (const auto* real = std::get_if<double>(&value)) require(usableStoredNumber(key, *real));
    if (const auto* integer = std::get_if<std::int32_t>(&value)) require(usableStoredNumber(key, *integer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    StoreEntries disk;
    // Each round reads at least the key byte, so the loop ends; a last row cut short is filled up
    // with zeros.
    while (!in.empty()) {
        const std::string& key = savedKeys()[in.byte() % savedKeys().size()];
        const int kind = in.byte() % 7;
        // A cell that does not decode adds no row, and a later row with the same key replaces the
        // earlier one.
        if (auto value = decodeValue(kind, cellFrom(in))) disk.insert_or_assign(key, std::move(*value));
    }
    // The continue offer is asked for before loading and its answer ignored: it only has to
    // survive these rows.
    MemoryStore store(disk);
    (void)continueOffer(store);
    MyVar myVar(store);
    PlayFields play;
    loadFun(myVar, play);

    require(myVar.lastFrame == 0 || (myVar.lastFrame >= 4 && myVar.lastFrame <= 9));
    require(!play.once);
    std::set<std::int32_t> items;
    // insert() reports false for an item already seen, so a repeat fails as well as a number out
    // of range.
    for (const std::int32_t item : play.array) require(item >= 1 && item <= 34 && items.insert(item).second);
    for (const MyVarField& field : myVarFields()) requireUsable(field.name, valueOf<MyVarFields>(myVar, field.member));
    for (const PlayFieldEntry& entry : playFieldEntries())
        requireUsable(entry.key, valueOf<PlayFields>(play, entry.member));

    play.once = true;
    // What loading lets through must also be accepted when saved again.
    require(saveFun(myVar, play).ok());
    return 0;
}
