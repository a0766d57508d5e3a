#include "rooms/room3/room3.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/closeup/order_lock.h"
#include "rooms/room3/sliding_book.h"
#include "rooms/room3/tablet_keypad.h"
#include "rooms/room5/room5.h"
#include "support/art_reading.h"
#include "support/room_rows_checks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessera {
namespace {

using testing::symbolOf;

TEST(Room3Rows, EveryRowBindsAgainstTheRecordAndTheCatalogue) { testing::expectRowsBind(room3()); }

TEST(Room3Rows, EveryHotspotPictureHasItsRow) { testing::expectEveryHotspotHasItsRows(room3()); }

TEST(Room3Rows, ArtHoldsWhatEachRowNames) { testing::expectArtHoldsRows(room3().closeups); }

// The rows name by number the solved frames that the art labels "s1".
TEST(Room3Rows, SolvedFramesAgreeWithTheArtsLabels) {
    for (const std::string_view symbol : {"Symbol42_459", "Symbol48_487"}) {
        SCOPED_TRACE(symbol);
        const CloseupRow& row = testing::entryIn(room3(), symbol).row();
        ASSERT_TRUE(row.frames.solved);
        EXPECT_EQ(symbolOf(symbol).frameOfLabel("s1"), row.frames.solved->number());
    }
}

TEST(Room3Rows, SolveAnimationsMove) { testing::expectSolveAnimationsMove(room3().closeups); }

template <class Kind>
const CloseupEntry& entryOf() {
    return testing::entryOf<Kind>(room3());
}

// The egg dial's frame k shows egg k (the dial of room 5's egg lock).
int eggFrameShowing(std::string_view eggSymbol) {
    const Symbol& dial = symbolOf("EggDial");
    for (int frame = 1; frame <= dial.frameCount; ++frame) {
        const auto shown = testing::childrenLeftToRight(dial, frame, "face");
        if (shown.size() == 1 && shown.front().symbol == eggSymbol) return frame;
    }
    return 0;
}

// The tablet's clue shows, left to right, the eggs that the egg lock's dials
// d1..d4 must show: frames 5, 3, 2 and 4.
TEST(Room3Art, TheTabletsClueShowsTheEggLocksCombination) {
    const CloseupEntry& tablet = entryOf<TabletKeypad>();
    EXPECT_EQ(tablet.row().shows, &MyVarFields::eggs_seen);
    const Symbol& art = symbolOf(tablet);
    std::vector<int> frames;
    for (const ChildPlacement& egg : testing::childrenLeftToRight(art, art.frameCount, "e"))
        frames.push_back(eggFrameShowing(egg.symbol));
    EXPECT_EQ(frames, (std::vector<int>{5, 3, 2, 4}));
    const auto eggLock = std::ranges::find(room5().closeups, std::string_view("Symbol69_537"), &CloseupEntry::symbol);
    ASSERT_NE(eggLock, room5().closeups.end());
    EXPECT_EQ(frames, eggLock->paramsOf<DialLock>()->dials.targets);
}

// Every egg of the dial looks different from the others.
TEST(Room3Art, TheEggDialsFramesAreDistinct) {
    const Symbol& dial = symbolOf("EggDial");
    std::set<std::string> faces;
    for (int frame = 1; frame <= dial.frameCount; ++frame) {
        const auto shown = testing::childrenLeftToRight(dial, frame, "face");
        ASSERT_EQ(shown.size(), 1U) << frame;
        std::string drawn;
        for (const Look& look : symbolOf(shown.front().symbol).looks) {
            drawn += std::to_string(static_cast<int>(look.shape)) + look.picture + std::to_string(look.points.size()) +
                     std::to_string(look.fill.r) + std::to_string(look.fill.g) + std::to_string(look.fill.b) + ";";
        }
        faces.insert(drawn);
    }
    EXPECT_EQ(faces.size(), static_cast<std::size_t>(dial.frameCount));
}

// The keypad's keys show their own numbers, and the entry is a text field.
TEST(Room3Art, TheKeysShowTheNumbersTheyType) {
    const CloseupEntry& tablet = entryOf<TabletKeypad>();
    const Symbol& art = symbolOf(tablet);
    const int keys = tablet.paramsOf<TabletKeypad>()->keys;
    for (int k = 1; k <= keys; ++k) {
        const auto key = std::ranges::find(art.children, "d" + std::to_string(k), &ChildPlacement::name);
        ASSERT_NE(key, art.children.end());
        const auto label = std::ranges::find(symbolOf(key->symbol).looks, Shape::text, &Look::shape);
        ASSERT_NE(label, symbolOf(key->symbol).looks.end());
        EXPECT_EQ(label->text, std::to_string(k));
    }
    const auto entry = std::ranges::find(art.children, std::string("txt"), &ChildPlacement::name);
    ASSERT_NE(entry, art.children.end());
    EXPECT_EQ(std::ranges::count(symbolOf(entry->symbol).looks, Shape::text, &Look::shape), 1);
}

// The seven pieces of the book are seven different pictures, and an empty cell
// shows none of them.
TEST(Room3Art, TheSlidersPiecesAreSevenDistinctPictures) {
    const CloseupEntry& book = entryOf<SlidingBook>();
    const Symbol& cell =
        symbolOf(std::ranges::find(symbolOf(book).children, std::string("m1"), &ChildPlacement::name)->symbol);
    const int empty = *book.paramsOf<SlidingBook>()->board.emptyFrame;
    const auto drawnOn = [&](int frame) {
        std::string drawn;
        for (const Look& look : cell.looks) {
            if (look.frames.contains(frame)) {
                drawn += std::to_string(static_cast<int>(look.shape)) + look.picture +
                         std::to_string(look.points.size()) + std::to_string(look.fill.r);
            }
        }
        return drawn;
    };
    std::set<std::string> pieces;
    for (int frame = 1; frame <= cell.frameCount; ++frame) {
        if (frame != empty) pieces.insert(drawnOn(frame));
    }
    EXPECT_EQ(pieces.size(), 7U);
    EXPECT_FALSE(pieces.contains(drawnOn(empty)));
}

// The pieces the book shows from a frame on, as the puzzle's cells would hold
// them: each piece picture placed on a grid of `columns` whose lines are the
// places the pictures stand at.
std::vector<int> piecesShownFrom(const Symbol& book, int frame, const Symbol& cell, int empty, int columns) {
    std::map<std::string, int> pieceOf;
    for (const Look& look : cell.looks) {
        if (look.shape == Shape::picture) pieceOf[look.picture] = look.frames.first;
    }
    std::vector<const Look*> shown;
    std::set<double> xs;
    std::set<double> ys;
    for (const Look& look : book.looks) {
        if (look.frames.first != frame || !pieceOf.contains(look.picture)) continue;
        shown.push_back(&look);
        xs.insert(look.box.x);
        ys.insert(look.box.y);
    }
    if (static_cast<int>(xs.size()) != columns) return {};
    std::vector<int> frames(static_cast<std::size_t>(columns) * ys.size(), empty);
    for (const Look* look : shown) {
        const auto column = std::distance(xs.begin(), xs.find(look->box.x));
        const auto row = std::distance(ys.begin(), ys.find(look->box.y));
        frames[static_cast<std::size_t>(row * columns + column)] = pieceOf.at(look->picture);
    }
    return frames;
}

// The book's open pages show the pieces where they solve the puzzle, and the
// solve shows the whole picture in the same places.
TEST(Room3Art, TheBooksPageAndItsSolveShowAnArrangementThatSolvesIt) {
    const CloseupEntry& book = entryOf<SlidingBook>();
    const SlidingBookParams& params = *book.paramsOf<SlidingBook>();
    const Symbol& art = symbolOf(book);
    const Symbol& cell = symbolOf(std::ranges::find(art.children, std::string("m1"), &ChildPlacement::name)->symbol);
    const int empty = *params.board.emptyFrame;
    constexpr int columns = 3;
    const std::vector<int> page = piecesShownFrom(art, 2, cell, empty, columns);
    ASSERT_EQ(page.size(), params.board.startFrames.size());
    EXPECT_TRUE(params.goal.metBy(page));
    EXPECT_EQ(piecesShownFrom(art, 3, cell, empty, columns), page);
}

// The safe's buttons are the apple (d1) and the banana (d2) that room 5's
// fruit clue shows, in the order apple, banana, banana, apple.
TEST(Room3Art, TheSafesButtonsAreTheClueFruits) {
    const CloseupEntry& safe = entryOf<OrderLock>();
    EXPECT_EQ(safe.paramsOf<OrderLock>()->order, (std::vector<int>{1, 2, 2, 1}));
    const Symbol& art = symbolOf(safe);
    const auto fruitOf = [&](std::string_view button) {
        const auto shown = std::ranges::find(art.children, std::string(button), &ChildPlacement::name);
        if (shown == art.children.end()) return std::string();
        const auto fruit =
            std::ranges::find(symbolOf(shown->symbol).children, std::string("fruit"), &ChildPlacement::name);
        return fruit == symbolOf(shown->symbol).children.end() ? std::string() : fruit->symbol;
    };
    EXPECT_EQ(fruitOf("d1"), "FruitApple");
    EXPECT_EQ(fruitOf("d2"), "FruitBanana");
}

}  // namespace
}  // namespace tessera
