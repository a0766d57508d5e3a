#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace tessera {

// Keys append their number to an entry. The code opens only while its clue
// holds; an entry that grows to the clearing length without being the code
// starts again.
class Keypad {
public:
    enum class Outcome { kept, cleared, accepted };

    Keypad(std::string code, std::size_t clearLength) : code_(std::move(code)), clearLength_(clearLength) {}

    Outcome press(int key, bool clueHolds);
    const std::string& entry() const { return entry_; }
    void clear() { entry_.clear(); }

private:
    std::string code_;
    std::size_t clearLength_;
    std::string entry_;
};

}  // namespace tessera
