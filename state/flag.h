#pragma once

#include "state/my_var.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace tessera {

// A progress flag of the record, named by its member (`&MyVarFields::key_taken`),
// so a misspelt flag fails to compile. Null for none.
using Flag = bool MyVarFields::*;

inline bool isSet(const MyVarFields& state, Flag flag) { return flag && state.*flag; }
inline void raise(MyVarFields& state, Flag flag) {
    if (flag) state.*flag = true;
}

// Numbered flags, 1..size(): a series of the record or a list of its fields.
class FlagList {
public:
    FlagList() = default;
    FlagList(FlagSeries series) : series_(series) {}  // implicit: a series stands for its flags
    FlagList(std::initializer_list<Flag> flags) : flags_(flags) {}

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
