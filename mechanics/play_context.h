#pragma once

#include "platform/store/store_value.h"

#include <string_view>

namespace tessera {

class Clip;
class InventoryBar;
class Runtime;
struct MyVar;

// What clips and mechanics reach of the game they play in: the record, the bar,
// the input lock, sound and the main timeline's parts. The shell implements it
// and hands it down when it binds their classes.
class PlayContext {
public:
    virtual ~PlayContext() = default;

    // Whether the clip belongs to the game's main timeline; a clip shown outside
    // it stays a picture.
    virtual bool playsIn(const Clip& clip) const = 0;

    virtual Runtime& runtime() = 0;
    virtual MyVar& record() = 0;
    // The bar of the main timeline; only while one is showing.
    virtual InventoryBar& bar() = 0;
    // The held items, newest first.
    virtual IntList& heldItems() = 0;

    // The input lock: one switch, not a count.
    virtual void lockInput() = 0;
    virtual void unlockInput() = 0;

    // An effect by its library name, unless muted.
    virtual void playSound(std::string_view name) = 0;

    // A clip of the main timeline by its dotted path, or null.
    virtual Clip* part(std::string_view path) = 0;
    // Takes the main timeline to a screen (a frame label).
    virtual void showScreen(std::string_view label) = 0;
};

}  // namespace tessera
