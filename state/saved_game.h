#pragma once

#include "platform/store/store_result.h"

#include <cstdint>

namespace tessera {

class KeyValueStore;
struct MyVar;
struct PlayFields;

// The one saved game, kept in the store the record was given: every stored
// field of the record and the play fields, one entry per field under its name.

// Writes every entry and then the store to disk, once. Does nothing (and
// succeeds) until the first-entry setup has run, that is while `once` is false.
// A failed write to disk is only reported: the caller may log it, play goes on.
StoreResult saveFun(const MyVar& myVar, const PlayFields& play);

// Copies every entry back with its kind. A missing entry, one of another kind,
// or a number the game could not have written (not finite, not whole, out of
// the field's range) loads as the field's start value; `once` always comes
// back false.
void loadFun(MyVar& myVar, PlayFields& play);

// Empties the store in memory and on disk.
StoreResult clearSavedGame(KeyValueStore& store);

// A room frame on entry: its number into the record and into the store,
// without writing to disk; the next save takes it there.
void writeLastFrame(MyVar& myVar, std::int32_t frame);

// What the title's continue button shows.
enum class ContinueOffer {
    emptyStore,  // nothing saved: the inactive look
    offered,     // a room to go back to: the active look, a tap continues
    withheld,    // data, but no room frame under "lastFrame": as authored, inert
};
ContinueOffer continueOffer(const KeyValueStore& store);

}  // namespace tessera
