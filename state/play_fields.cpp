/*
 * Expands the play-field rows into a constant table that the save and load code walks in row
 * order. Name and store key are separate columns because two fields, `arr` and `dummyarry`, share
 * one key.
 */
#include "state/play_fields.h"

#include <array>

namespace tessera {
namespace {

// The start value is left out of the entry: load takes it from a default-built PlayFields instead.
// The member pointer's type again decides the kind.
#define TESSERA_PLAY_FIELD_ROW(type, name, start, key, use) \
    PlayFieldEntry{#name, key, &PlayFields::name, SavedUse::use},

constexpr auto entryTable = std::to_array<PlayFieldEntry>({TESSERA_PLAY_FIELDS(TESSERA_PLAY_FIELD_ROW)});

#undef TESSERA_PLAY_FIELD_ROW

}  // namespace

// The span views a table with static storage, so callers may keep it.
std::span<const PlayFieldEntry> playFieldEntries() { return entryTable; }

}  // namespace tessera
