#pragma once

#include "platform/clip.h"

#include <string>

namespace tessera {

class ClipRegistry;
class PlayContext;

// An item icon of the bar; `id` is its item number, given on the first room entry.
class ItemIcon : public Clip {
public:
    using Clip::Clip;
    int id = 0;
};

// Binds the bar clip and the 34 item icons.
void registerInventoryClips(ClipRegistry& registry, PlayContext& play);

// The library symbol of item N's icon.
std::string iconSymbolName(int item);

}  // namespace tessera
