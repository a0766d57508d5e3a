#pragma once

#include "state/field_member.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessera {

// The main timeline's play fields that the saved game writes and reads. Each row is
//   X(type, name, start value, store key, when the saved game touches it)
// `saved` rows are written by a save and read by a load, in this order: "arr" is
// written from `arr` and then from `dummyarry`, and read into both. `once` is only
// read, and since no save writes it, every load leaves it false.
#define TESSERA_PLAY_FIELDS(X)                            \
    X(double, timeCnt, 0, "timeCnt", saved)               \
    X(bool, gameStatus, false, "gameStatus", saved)       \
    X(std::int32_t, timerunss, 0, "timerunss", saved)     \
    X(std::string, min, {}, "min", saved)                 \
    X(std::string, sec, {}, "sec", saved)                 \
    X(std::int32_t, score, 0, "score", saved)             \
    X(IntList, array, {}, "array", saved)                 \
    X(std::int32_t, ans, 0, "ans", saved)                 \
    X(double, gid, 0, "gid", saved)                       \
    X(double, cleartimer, 0, "cleartimer", saved)         \
    X(TextList, clueArr, {""}, "clueArr", saved)          \
    X(IntList, backArray, {}, "backArray", saved)         \
    X(IntList, puzzlearry, {}, "puzzlearry", saved)       \
    X(IntList, arr, {}, "arr", saved)                     \
    X(IntList, dummyarry, {}, "arr", saved)               \
    X(std::int32_t, ksk, 0, "ksk", saved)                 \
    X(std::int32_t, objectTaken, 0, "objectTaken", saved) \
    X(std::int32_t, gesec, 0, "gesec", saved)             \
    X(std::int32_t, sub, 0, "sub", saved)                 \
    X(std::int32_t, mm, 0, "mm", saved)                   \
    X(std::string, pFrame, {}, "pFrame", saved)           \
    X(bool, once, false, "once", loadedOnly)

// Plain data: the main timeline embeds it and sets the fields by name.
struct PlayFields {
#define TESSERA_DECLARE_PLAY_FIELD(type, name, start, key, use) type name = start;
    TESSERA_PLAY_FIELDS(TESSERA_DECLARE_PLAY_FIELD)
#undef TESSERA_DECLARE_PLAY_FIELD
};

enum class SavedUse { saved, loadedOnly };

struct PlayFieldEntry {
    std::string_view name;
    std::string_view key;
    FieldMember<PlayFields> member;
    SavedUse use;

    FieldKind kind() const { return kindOf(member); }
};

std::span<const PlayFieldEntry> playFieldEntries();

}  // namespace tessera
