/*
 * Answers questions about numbered flags without the caller knowing whether they form a named
 * series of the record or a hand-written list of its fields. The size and the single-flag read and
 * write pick between the two sources; the questions about the whole list are built on those and so
 * work for either. The list holds no flag values itself: they live in the record passed to each
 * call.
 */
#include "state/flag.h"

namespace tessera {

// The series wins when there is one; a default-constructed list has neither source and counts 0.
int FlagList::size() const { return series_ ? seriesLength(*series_) : static_cast<int>(flags_.size()); }

// Numbers outside 1..size() read as false. The check comes first because the series lookup throws
// for such a number and the vector would be indexed out of bounds.
bool FlagList::isSet(const MyVar& myVar, int n) const {
    if (n < 1 || n > size()) return false;
    // Numbers start at 1 and the vector at 0, hence n - 1. The `tessera::` is needed because the
    // member function of the same name hides the free one. A null flag in the list reads as false.
    return series_ ? myVar.flag(*series_, n) : tessera::isSet(myVar, flags_[n - 1]);
}

// A number out of range, or a null flag in the list, changes nothing.
void FlagList::raise(MyVar& myVar, int n) const {
    if (n < 1 || n > size()) return;
    if (series_) {
        myVar.flag(*series_, n) = true;
    } else {
        tessera::raise(myVar, flags_[n - 1]);
    }
}

// No flag has the number 0, so passing 0 exempts none.
bool FlagList::allSet(const MyVar& myVar) const { return allSetBut(myVar, 0); }

// True when every flag other than n is set, whatever n itself holds: with four flags and n = 2 it
// looks at 1, 3 and 4. An empty list gives true, while a null flag in the list, unless it is the
// exempt one, gives false.
bool FlagList::allSetBut(const MyVar& myVar, int n) const {
    for (int k = 1; k <= size(); ++k) {
        if (k != n && !isSet(myVar, k)) return false;
    }
    return true;
}

// Counts down so that the first hit is the answer: with flags 1 and 3 of 4 set it returns 3, and
// the gap at 2 does not matter.
int FlagList::highestSet(const MyVar& myVar) const {
    for (int k = size(); k >= 1; --k) {
        if (isSet(myVar, k)) return k;
    }
    return 0;
}

}  // namespace tessera
