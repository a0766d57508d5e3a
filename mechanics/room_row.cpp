/*
 * Decides whether a hotspot is finished; an empty condition never holds, though all_of alone would
 * accept it.
 */
#include "mechanics/room_row.h"

#include <algorithm>

namespace tessera {

bool RetiringCondition::holds(const MyVarFields& state) const {
    return !allOf.empty() && std::all_of(allOf.begin(), allOf.end(), [&](Flag flag) { return state.*flag; });
}

}  // namespace tessera
