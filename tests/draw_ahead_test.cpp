// Pictures drawn ahead: which art a screen is about to need, and the SVG cache
// that draws it on a worker thread and keeps it until it is shown.
#include "platform/draw_list.h"
#include "platform/library.h"
#include "platform/render/draw_list_renderer.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/svg_cache.h"
#include "support/first_room_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// Shortens each path to its last folder and file name, so a path ending in room5/room.svg gives
// "room5/room.svg" wherever the assets lie. Items without a picture are skipped, and the set folds
// repeats into one entry.
std::set<std::string> picturesOf(const DrawList& list) {
    std::set<std::string> pictures;
    for (const DrawItem& item : list) {
        const fs::path path(item.picture);
        if (!item.picture.empty()) pictures.insert((path.parent_path().filename() / path.filename()).string());
    }
    return pictures;
}

TEST(FlattenSymbol, ShowsTheFramesLooksAndItsChildrenOnTheirFirstFrame) {
    LibraryLoad load;
    loadLibraryText(R"({"symbols": {
        "Screen": {"size": [800, 480], "frames": 2, "looks": [
            {"shape": "rect", "box": [0, 0, 800, 480], "fill": "#000000", "frames": [1, 1]},
            {"shape": "rect", "box": [0, 0, 10, 10], "fill": "#ffffff", "frames": [2, 2]},
            {"shape": "rect", "box": [0, 0, 5, 5], "fill": "#ffffff", "tapArea": true}],
          "children": [
            {"name": "big", "symbol": "Door", "at": [100, 50], "size": [200, 200], "frames": [2, 2]},
            {"name": "hidden", "symbol": "Door", "frames": [2, 2], "visible": false},
            {"name": "gone", "symbol": "Door", "frames": [2, 2], "alpha": 0},
            {"name": "early", "symbol": "Door", "frames": [1, 1]}]},
        "Door": {"size": [100, 100], "frames": 2, "looks": [
            {"shape": "ellipse", "box": [0, 0, 100, 100], "fill": "#ff0000", "frames": [1, 1]},
            {"shape": "rect", "box": [0, 0, 100, 100], "fill": "#00ff00", "frames": [2, 2]}]}}})",
                    "screens.json", load);
    ASSERT_TRUE(load.ok()) << load.errors.front();
    DrawList list;
    // Frame 2 is asked for and everything is shifted 30 down. Of the screen's looks only the white
    // 10 by 10 one is left, and of its four children only "big": the others are invisible, at
    // alpha 0, or placed on frame 1 alone.
    flattenSymbolInto(load.library, *load.library.find("Screen"), 2, Matrix::translation(0, 30), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].box.w, 10) << "the frame's own look, no tap area";
    EXPECT_EQ(list[1].shape, Shape::ellipse) << "the child on its first frame";
    // The door is 100 by 100 and placed at 200 by 200, so it doubles: its corner (100, 100) goes
    // to (200, 200), then by (100, 50) and the shift of 30 to (300, 280).
    const Point corner = list[1].transform.apply({100, 100});
    EXPECT_DOUBLE_EQ(corner.x, 300);
    EXPECT_DOUBLE_EQ(corner.y, 280);
}

class DrawAhead : public testing::FirstRoomGame {
protected:
    std::set<std::string> upcoming() const {
        DrawList list;
        game.upcomingInto(list);
        return picturesOf(list);
    }
    std::set<std::string> shown() const { return picturesOf(game.drawList()); }
    // The half second after the tap lets the room change run before a test reads what is shown or
    // upcoming.
    void stepRight() { tapOrFail("Right_btn"), driver.wait(500); }
};

// Walks from room 1 to room 6, keeping what was upcoming in each. Art a room shows must have been
// upcoming in the room before it, unless an earlier room already showed it.
TEST_F(DrawAhead, TheRoomsOneStepAwayAreDrawnAheadAndNotTheOneShown) {
    std::set<std::string> seen;
    std::vector<std::set<std::string>> ahead;
    for (int room = 1; room <= 6; ++room) {
        // Entry 0 belongs to room 1, so the room before room N is at index N - 2: room 3 is
        // checked against ahead[1], taken in room 2.
        ahead.push_back(upcoming());
        const std::set<std::string> here = shown();
        if (room > 1) {
            // What room N shows of the rooms' art was asked for while room N - 1 was shown.
            std::vector<std::string> missed;
            // set_difference needs both ranges sorted, which std::set guarantees.
            std::set_difference(here.begin(), here.end(), ahead[static_cast<std::size_t>(room - 2)].begin(),
                                ahead[static_cast<std::size_t>(room - 2)].end(), std::back_inserter(missed));
            // A picture shown in an earlier room need not be asked for again, so it does not count
            // as missed.
            std::erase_if(missed, [&](const std::string& picture) { return seen.contains(picture); });
            // The message is built only when the check fails, so front() is never called on an
            // empty vector.
            EXPECT_TRUE(missed.empty()) << "room " << room << " first needs " << missed.front();
        }
        // Added only after the check, or a room's own pictures would excuse themselves.
        seen.insert(here.begin(), here.end());
        // No step is taken from room 6, so the checks after the loop still look out from there.
        if (room < 6) stepRight();
    }
    EXPECT_TRUE(upcoming().contains("room5/room.svg")) << "room 5 from room 6";
    EXPECT_FALSE(upcoming().contains("room6/room.svg")) << "not the room shown";
}

// Here no room has been entered yet, so the first room's art has to be upcoming from the title
// itself.
TEST(DrawAheadFromTheTitle, TheFirstRoomIsDrawnAhead) {
    Game game(testing::shippedLibrary(), "Ads", fakeServices(nullptr));
    game.start();
    HeadlessDriver(game.runtime()).wait(13000);
    DrawList list;
    game.upcomingInto(list);
    const std::set<std::string> pictures = picturesOf(list);
    EXPECT_TRUE(pictures.contains("room1/room.svg"));
    EXPECT_TRUE(pictures.contains("shell/room-right.svg")) << "the arrows around the room";
}

// The renderer draws into the surface, so the surface is declared first: members are built in this
// order and destroyed in reverse, which frees the renderer while its surface still exists. A cache
// using the renderer must likewise be declared after this struct.
struct SoftwareOutput {
    SoftwareOutput()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
    SurfaceHandle surface;
    RendererHandle renderer;
};

constexpr const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <rect width="10" height="10" fill="#204080"/></svg>)";

// An empty prepared list stands for a picture shown at width 20 before anything else. The expected
// count is one drawing for each distinct width, whether it was asked for ahead or first needed
// when shown.
struct AheadCase {
    const char* what;
    std::vector<int> prepared;  // widths asked for ahead, in order
    std::vector<int> found;     // then the widths drawn
    std::uint64_t drawnIntoPixels;
};

TEST(SvgCacheAhead, APictureDrawnAheadIsDrawnAgainOnlyForAnotherSize) {
    testing_support::TempDir dir;
    const std::string square = (dir.path() / "square.svg").string();
    std::ofstream(square) << kSquare;
    // Asking for 20 and showing 30 costs two drawings, while 20 and 30 asked for and shown in the
    // opposite order still cost two, since each size is kept separately.
    const AheadCase cases[] = {
        {"drawn ahead, then shown", {20}, {20}, 1},
        {"asked for twice ahead", {20, 20}, {20}, 1},
        {"shown at another size", {20}, {30}, 2},
        {"shown first, then asked for ahead", {}, {20}, 1},
        {"two sizes ahead, both shown", {20, 30}, {30, 20}, 2},
        {"never shown", {20}, {}, 1},
    };
    for (const AheadCase& c : cases) {
        // Output and cache are new for each case, so the count starts from zero and no picture
        // carries over.
        SoftwareOutput output;
        SvgCache cache(output.renderer.get());
        if (c.prepared.empty()) cache.find(square, 20, 20);
        for (const int width : c.prepared) cache.prepare(square, width, width);
        for (const int width : c.found) EXPECT_NE(cache.find(square, width, width), nullptr) << c.what;
        cache.endFrame();
        EXPECT_EQ(cache.rasterisations(), c.drawnIntoPixels) << c.what;
    }
}

TEST(SvgCacheAhead, APictureDrawnAheadIsKeptWhileAskedForAndDroppedOnceNeitherAskedNorShown) {
    testing_support::TempDir dir;
    const std::string square = (dir.path() / "square.svg").string();
    std::ofstream(square) << kSquare;
    SoftwareOutput output;
    SvgCache cache(output.renderer.get());
    // The drawing happens on a worker, so frames are ended until nothing is coming any more. The
    // keeping is then tested on a finished picture.
    cache.prepare(square, 20, 20);
    while (cache.coming() > 0) cache.endFrame();
    // These 2000 frames are twice the 1000 that are enough to drop the picture below, so only the
    // repeated asking can have kept it.
    for (int frame = 0; frame < 2000; ++frame) {
        cache.prepare(square, 20, 20);
        cache.endFrame();
    }
    cache.find(square, 20, 20);
    EXPECT_EQ(cache.rasterisations(), 1u) << "kept while asked for ahead";
    // The find above was the last use. With neither prepare nor find in these frames the picture
    // is dropped, and the next find has to draw it again.
    for (int frame = 0; frame < 1000; ++frame) cache.endFrame();
    cache.find(square, 20, 20);
    EXPECT_EQ(cache.rasterisations(), 2u) << "dropped after half a minute unasked and unseen";
}

// Both calls get the same item and output size. If prepare worked out another pixel size than
// draw, for instance by ignoring the doubling transform, the cache would draw the picture twice
// and the count would be 2.
TEST(DrawListRendererAhead, AListPreparedAheadDrawsNoPictureWhenShown) {
    testing_support::TempDir dir;
    const std::string square = (dir.path() / "square.svg").string();
    std::ofstream(square) << kSquare;
    DrawItem item;
    item.shape = Shape::picture;
    item.box = {0, 0, 10, 10};
    item.transform = Matrix::scaling(2, 2);
    item.picture = square;
    SoftwareOutput output;
    DrawListRenderer drawer(output.renderer.get());
    drawer.prepare({item}, 1600, 960);
    drawer.draw({item}, 1600, 960);
    EXPECT_EQ(drawer.svgRasterisations(), 1u) << "the size asked for ahead is the size drawn";
}

}  // namespace
}  // namespace tessera
