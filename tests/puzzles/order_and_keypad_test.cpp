/*
 * Checks two small input recorders against tables of key presses. Each row feeds its presses to a
 * fresh object through a helper, so no row inherits entries from another, and the row's presses
 * are printed when a check fails. The sequence is judged by its final state, the keypad by its
 * text and the outcome of its last press.
 */
#include "rooms/puzzles/keypad.h"
#include "rooms/puzzles/order_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

OrderSequence pressed(std::vector<int> order, const std::vector<int>& presses) {
    OrderSequence sequence(std::move(order));
    for (const int number : presses) sequence.press(number);
    return sequence;
}

TEST(OrderSequence, OnlyTheFirstPressesCount) {
    struct Case {
        std::vector<int> presses;
        bool matches;
        bool spoiled;
    };
    // With the order 1, 2, 2, 1, the presses 1, 2, 1 are spoiled at the third although a fourth is
    // still to come, while 1, 2, 2, 1, 2, 1 still matches because presses after the fourth are
    // ignored.
    const std::vector<Case> cases{
        {{}, false, false},
        {{1, 2, 2}, false, false},
        {{1, 2, 2, 1}, true, false},
        {{1, 2, 2, 1, 2, 1}, true, false},
        {{2, 1, 2, 2, 1}, false, true},
        {{1, 2, 1}, false, true},
        {{1, 2, 1, 1, 2, 2, 1}, false, true},
    };
    for (const Case& c : cases) {
        const OrderSequence sequence = pressed({1, 2, 2, 1}, c.presses);
        EXPECT_EQ(sequence.matches(), c.matches) << ::testing::PrintToString(c.presses);
        EXPECT_EQ(sequence.spoiled(), c.spoiled) << ::testing::PrintToString(c.presses);
    }
}

TEST(OrderSequence, ClearStartsAgain) {
    // Wrong presses come first, so the match below shows that clear drops the spoiled state as
    // well as the count.
    OrderSequence sequence = pressed({1, 2, 2, 1}, {2, 2, 2, 2});
    sequence.clear();
    for (const int number : {1, 2, 2, 1}) sequence.press(number);
    EXPECT_TRUE(sequence.matches());
}

struct Typed {
    std::string entry;
    Keypad::Outcome last;
};

Typed type(const std::vector<int>& keys, bool clueHolds) {
    Keypad keypad("1296", 5);
    Keypad::Outcome last = Keypad::Outcome::kept;
    for (const int key : keys) last = keypad.press(key, clueHolds);
    return {keypad.entry(), last};
}

TEST(Keypad, EntriesAgainstTheCodeAndItsClue) {
    struct Case {
        std::vector<int> keys;
        bool clue;
        std::string entry;
        Keypad::Outcome last;
    };
    // A key appends its whole number, so 12, 9, 6 gives 1296. Reaching five digits empties the
    // entry: 857 followed by 12 makes 85712 and is cleared in one press. Without the clue the
    // right code is merely kept.
    const std::vector<Case> cases{
        {{1, 2, 9, 6}, true, "1296", Keypad::Outcome::accepted},
        {{12, 9, 6}, true, "1296", Keypad::Outcome::accepted},
        {{1, 2, 9, 6}, false, "1296", Keypad::Outcome::kept},
        {{1, 2, 9, 6, 1}, false, "", Keypad::Outcome::cleared},
        {{8, 5, 7, 1}, false, "8571", Keypad::Outcome::kept},
        {{8, 5, 7, 1, 3}, true, "", Keypad::Outcome::cleared},
        {{1, 2, 3, 4}, true, "1234", Keypad::Outcome::kept},
        {{1, 2, 3, 4, 5}, true, "", Keypad::Outcome::cleared},
        {{8, 5, 7, 12}, true, "", Keypad::Outcome::cleared},
        {{8, 5, 7, 12, 1, 2, 9, 6}, true, "1296", Keypad::Outcome::accepted},
        {{11, 11}, true, "1111", Keypad::Outcome::kept},
    };
    for (const Case& c : cases) {
        const Typed typed = type(c.keys, c.clue);
        EXPECT_EQ(typed.entry, c.entry) << ::testing::PrintToString(c.keys);
        EXPECT_EQ(typed.last, c.last) << ::testing::PrintToString(c.keys);
    }
}

}  // namespace
}  // namespace tessera
