/*
 * Checks that the list of rooms, the art files and the clip registry agree. Each room's file is
 * first loaded alone, which shows that the room's view and close-ups are in its own file and not
 * merely somewhere in the whole library. All rooms are then registered together, and the bindings
 * are compared with the full shipped library.
 */
#include "rooms/room_list.h"
#include "platform/clip_registry.h"
#include "platform/library.h"
#include "support/idle_play_context.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

// One library file read on its own, as the room's art.
Library roomArt(std::string_view file) {
    std::ifstream in(std::string(TESSERA_SOURCE_ASSETS) + "/library/" + std::string(file));
    std::stringstream text;
    text << in.rdbuf();
    LibraryLoad load;
    load.library.setAssetsRoot(TESSERA_SOURCE_ASSETS);
    loadLibraryText(text.str(), std::string(file), load);
    EXPECT_EQ(load.errors, std::vector<std::string>{}) << file;
    // The move is spelled out because a member of a local is not moved by a plain return.
    return std::move(load.library);
}

TEST(RoomList, EachRoomsArtFileHoldsItsViewAndItsCloseUps) {
    for (const Room* room : rooms()) {
        SCOPED_TRACE("room " + std::to_string(room->hotspots.room));
        EXPECT_EQ(room->artFile, "room" + std::to_string(room->hotspots.room) + ".json");
        const Library art = roomArt(room->artFile);
        EXPECT_TRUE(art.contains(room->hotspots.viewSymbol)) << room->hotspots.viewSymbol;
        for (const CloseupEntry& entry : room->closeups) EXPECT_TRUE(art.contains(entry.symbol())) << entry.symbol();
    }
}

TEST(RoomList, EveryRoomBindsWithoutProblemsAndOnlySymbolsOfTheArt) {
    ClipRegistry registry;
    testing::IdlePlayContext play;
    ::testing::internal::CaptureStderr();
    // Registration reports problems on stderr, so the captured text must stay empty.
    registerRooms(registry, play);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (const Room* room : rooms()) {
        EXPECT_TRUE(registry.bound(std::string(room->hotspots.viewSymbol)));
        for (const CloseupEntry& entry : room->closeups) EXPECT_TRUE(registry.bound(std::string(entry.symbol())));
    }
    EXPECT_TRUE(registry.bound("Symbol10_526"));
    const LibraryLoad shipped = loadLibrary(TESSERA_SOURCE_ASSETS);
    // The opposite direction: no bound name may lack a symbol in the library.
    EXPECT_EQ(registry.missingFrom(shipped.library), std::vector<std::string>{});
}

}  // namespace
}  // namespace tessera
