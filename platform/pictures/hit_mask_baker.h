#pragma once

#include "platform/library.h"
#include "platform/pictures/baked_hit_masks.h"

#include <string>
#include <vector>

namespace tessera {

// The hit mask of every SVG look in the library, each picture drawn whole once
// for each size its looks give it. A picture that cannot be drawn is left out
// and named in `skipped`: its looks take touches in their whole box.
std::vector<BakedHitMasks::Mask> bakeHitMasks(const Library& library, std::vector<std::string>& skipped);

}  // namespace tessera
