#pragma once

#include "rooms/closeup_row.h"
#include "state/my_var.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// A Boolean field of the record; null for none.
using Flag = bool MyVarFields::*;

// Looks a Boolean field up by name; an empty name is no flag. A name that is no
// Boolean field of the record adds a line to `errors`.
Flag resolveFlag(std::string_view name, std::string_view symbol, std::vector<std::string>& errors);

inline bool isSet(const MyVar& myVar, Flag flag) { return flag && myVar.*flag; }
inline void raise(MyVar& myVar, Flag flag) {
    if (flag) myVar.*flag = true;
}

// Numbered flags, 1..size(): a series of the record or a list of its fields.
class FlagList {
public:
    FlagList() = default;
    FlagList(const FlagNames& names, std::string_view symbol, std::vector<std::string>& errors);

    int size() const;
    bool empty() const { return size() == 0; }
    bool isSet(const MyVar& myVar, int n) const;
    void raise(MyVar& myVar, int n) const;
    bool allSet(const MyVar& myVar) const;
    bool allSetBut(const MyVar& myVar, int n) const;
    int highestSet(const MyVar& myVar) const;  // 0 for none
    const std::optional<FlagSeries>& series() const { return series_; }

private:
    std::optional<FlagSeries> series_;
    std::vector<Flag> flags_;
};

}  // namespace tessera
