#pragma once

#include "mechanics/play_context.h"

#include <stdexcept>

namespace tessera::testing {

// A play context with no game behind it, for tests that only bind classes:
// no clip plays in it, so every clip made with it stays a picture.
class IdlePlayContext final : public PlayContext {
public:
    bool playsIn(const Clip&) const override { return false; }
    Runtime& runtime() override { throw std::logic_error("no runtime"); }
    MyVar& record() override { throw std::logic_error("no record"); }
    InventoryBar& bar() override { throw std::logic_error("no bar"); }
    IntList& heldItems() override { return held_; }
    void lockInput() override {}
    void unlockInput() override {}
    void playSound(std::string_view) override {}
    Clip* part(std::string_view) override { return nullptr; }
    void showScreen(std::string_view) override {}

private:
    IntList held_;
};

}  // namespace tessera::testing
