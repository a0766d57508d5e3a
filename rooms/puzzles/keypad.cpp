/*
 * Appends each key to an entry and judges it at once.
 */
#include "rooms/puzzles/keypad.h"

namespace tessera {

Keypad::Outcome Keypad::press(int key, bool clueHolds) {
    entry_ += std::to_string(key);
    if (entry_ == code_ && clueHolds) return Outcome::accepted;
    if (entry_.size() >= clearLength_ && entry_ != code_) {
        entry_.clear();
        return Outcome::cleared;
    }
    // The right code without its clue also ends here and stays in the entry.
    return Outcome::kept;
}

}  // namespace tessera
