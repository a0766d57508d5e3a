/*
 * Runs one set of checks on rooms 4, 5 and 6, each room passed in as the function that returns its
 * table. The close-up rows are registered against an idle play context, and the rows, the room's
 * view and the shipped art are compared in both directions: hotspots must have rows, and rows must
 * have art that stands in the room.
 */
#include "platform/clip_registry.h"
#include "rooms/room4/room4.h"
#include "rooms/room5/room5.h"
#include "rooms/room6/room6.h"
#include "support/closeup_art_checks.h"
#include "support/idle_play_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

using RoomOf = const Room& (*)();

// The tables of the later rooms against the record, the catalogue and their art.
class RoomRows : public ::testing::TestWithParam<RoomOf> {
protected:
    const Room& room() const { return GetParam()(); }
};

TEST_P(RoomRows, EveryRowBindsAgainstTheRecordAndTheCatalogue) {
    ClipRegistry registry;
    testing::IdlePlayContext play;
    // Both checks return a list of texts, and comparing it with an empty list makes a failure
    // print them. Registration comes first, since missingFrom asks the registry it filled.
    EXPECT_EQ(registerCloseups(registry, play, room().closeups), std::vector<std::string>{});
    EXPECT_EQ(registry.missingFrom(testing::shippedLibrary()), std::vector<std::string>{});
}

TEST_P(RoomRows, EveryHotspotOfTheRoomViewHasItsRows) { testing::expectEveryHotspotHasRows(room()); }

TEST_P(RoomRows, ArtHoldsWhatEachRowNames) { testing::expectArtHoldsRows(room().closeups); }

TEST_P(RoomRows, SolveAnimationsMove) { testing::expectSolveAnimationsMove(room().closeups); }

// A close-up's children with rows of their own (a board's knife targets, a
// lock's level displays) stand on it.
TEST_P(RoomRows, RowsBeyondTheHotspotsAreChildrenOfTheirCloseUps) {
    const Library& library = testing::shippedLibrary();
    const Symbol& view = testing::symbolOf(room().hotspots.viewSymbol);
    std::vector<std::string> shown;
    for (const ChildPlacement& spot : view.children) {
        const Symbol* container = library.find(spot.symbol);
        // A spot whose symbol the library lacks yields an empty list and adds nothing to `shown`.
        for (const ChildPlacement& part : container ? container->children : std::vector<ChildPlacement>{}) {
            shown.push_back(part.symbol);
            for (const ChildPlacement& inner : library.find(part.symbol)->children) shown.push_back(inner.symbol);
        }
    }
    for (const CloseupEntry& entry : room().closeups)
        EXPECT_EQ(std::ranges::count(shown, entry.symbol()) >= 1, true) << entry.symbol();
}

INSTANTIATE_TEST_SUITE_P(LaterRooms, RoomRows, ::testing::Values(&room4, &room5, &room6),
                         [](const auto& info) { return "Room" + std::to_string(info.param().hotspots.room); });

}  // namespace
}  // namespace tessera
