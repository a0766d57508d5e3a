#include "rooms/examine_panel/examine_panel.h"
#include "platform/clip_registry.h"
#include "support/closeup_art_checks.h"
#include "support/idle_play_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessera {
namespace {

using testing::placedOn;
using testing::shippedLibrary;
using testing::symbolOf;

TEST(ExaminePanelRows, BindAgainstTheRecordTheCatalogueAndTheArt) {
    ClipRegistry registry;
    testing::IdlePlayContext play;
    EXPECT_EQ(registerCloseups(registry, play, examinePanelCloseups()), std::vector<std::string>{});
    ClipRegistry whole;
    registerExaminePanel(whole, play);
    EXPECT_EQ(whole.missingFrom(shippedLibrary()), std::vector<std::string>{});
}

TEST(ExaminePanelRows, ArtHoldsWhatEachRowNames) { testing::expectArtHoldsRows(examinePanelCloseups()); }

TEST(ExaminePanelRows, SolveAnimationsMove) {
    testing::expectSolveAnimationsMove(examinePanelCloseups());
    // The brush's sweep on the magnet dust page, locked from frame 3 to 10.
    EXPECT_TRUE(testing::movesBetween(symbolOf("Symbol92_278"), 3, 9));
}

std::size_t stackingIndex(const Symbol& symbol, std::string_view name) {
    const auto found = std::ranges::find(symbol.children, name, &ChildPlacement::name);
    return static_cast<std::size_t>(found - symbol.children.begin());
}

// Over the room and the bar, so the room cannot be touched through it; under
// everything that must stay on top of play.
TEST(ExaminePanelArt, LiesOnTheRoomFramesBetweenThePlayAndTheOverlays) {
    const Symbol& main = symbolOf("Ads");
    const auto panel = std::ranges::find(main.children, std::string("panel"), &ChildPlacement::name);
    ASSERT_NE(panel, main.children.end());
    EXPECT_EQ(panel->frames.first, 4);
    EXPECT_EQ(panel->frames.last, 9);
    EXPECT_EQ(panel->x, ExaminePanel::closedAt.x);
    EXPECT_EQ(panel->y, ExaminePanel::closedAt.y);
    const std::size_t at = stackingIndex(main, "panel");
    for (const char* below : {"room", "pannals", "Left_btn", "Right_btn"})
        EXPECT_LT(stackingIndex(main, below), at) << below;
    for (const char* above : {"called", "watch_vid", "menubg", "nMc", "popUp"})
        EXPECT_GT(stackingIndex(main, above), at) << above;

    const Symbol& art = symbolOf(panel->symbol);
    EXPECT_EQ(art.frameCount, 7);
    for (int frame = 1; frame <= 7; ++frame) EXPECT_TRUE(placedOn(art, "btn", frame)) << frame;
}

// The texts a frame shows, read left to right.
std::string textsLeftToRight(const Symbol& symbol, int frame) {
    std::vector<const Look*> texts;
    for (const Look& look : symbol.looks) {
        if (look.shape == Shape::text && look.frames.contains(frame)) texts.push_back(&look);
    }
    std::ranges::sort(texts, {}, [](const Look* look) { return look->box.x; });
    std::string all;
    for (const Look* look : texts) all += look->text + " ";
    return all;
}

// The four corners, read in their order once tapped, give the tablet's code.
TEST(ExaminePanelArt, TheJoinedPapersCornersReadTheTabletCode) {
    std::string code;
    for (const char* corner : {"Symbol59_263", "Symbol60_265", "Symbol62_267", "Symbol63_269"}) {
        const Symbol& spot = symbolOf(corner);
        EXPECT_TRUE(placedOn(spot, "w1", 1)) << corner;
        EXPECT_FALSE(placedOn(spot, "w1", 2)) << corner;
        const auto digit = std::ranges::find_if(spot.looks, [](const Look& look) {
            return look.shape == Shape::text && look.frames.first == 2 && look.text.size() == 1;
        });
        ASSERT_NE(digit, spot.looks.end()) << corner;
        code += digit->text;
    }
    EXPECT_EQ(code, "1296");
}

TEST(ExaminePanelArt, TheCutCarrotShowsTheButtonOrder) {
    const Symbol& cutter = symbolOf("Symbol90_274");
    EXPECT_EQ(textsLeftToRight(cutter, 24), "2 4 6 8 12 13 16 17 ");
    EXPECT_EQ(textsLeftToRight(cutter, 1), "");  // whole, the carrot tells nothing
}

// The shape pictures drawn on a frame, left to right.
std::vector<std::string> shapePicturesOn(const Symbol& symbol, int frame) {
    std::vector<const Look*> shapes;
    for (const Look& look : symbol.looks) {
        if (look.frames.contains(frame) && look.picture.starts_with("art/shared/shape-")) shapes.push_back(&look);
    }
    std::ranges::sort(shapes, {}, [](const Look* look) { return look->box.x; });
    std::vector<std::string> pictures;
    for (const Look* look : shapes) pictures.push_back(look->picture);
    return pictures;
}

// The magnet dust page's script frames and the targets each frame arms.
TEST(ExaminePanelArt, TheMagnetDustPageHoldsItsTargetsWhereTheScriptArmsThem) {
    const Symbol& dust = symbolOf("Symbol92_278");
    EXPECT_EQ(dust.frameCount, 16);
    EXPECT_EQ(dust.frameOfLabel("s1"), 11);
    EXPECT_EQ(dust.frameOfLabel("s2"), 12);
    EXPECT_TRUE(placedOn(dust, "w4", 1));
    EXPECT_TRUE(placedOn(dust, "w2", 2));
    EXPECT_TRUE(placedOn(dust, "w3", 11));
    for (int view = 12; view <= 15; ++view) EXPECT_TRUE(placedOn(dust, "ww", view)) << view;
    // The last view shows the combination of the shapes lock, dial by dial:
    // left to right, the shapes of the three views before it.
    std::vector<std::string> dials;
    for (int view = 12; view <= 14; ++view) {
        const std::vector<std::string> shown = shapePicturesOn(dust, view);
        ASSERT_EQ(shown.size(), 1U) << view;
        dials.push_back(shown.front());
    }
    EXPECT_EQ(dials, (std::vector<std::string>{"art/shared/shape-triangle.svg", "art/shared/shape-square.svg",
                                               "art/shared/shape-star.svg"}));
    EXPECT_EQ(shapePicturesOn(dust, 15), dials);
}

// The plate's tiles stand as the finished tile swap: tile i on place i, a cross around tile 3.
TEST(ExaminePanelArt, ThePlateShowsEveryTileOnItsPlace) {
    const Symbol& plate = symbolOf("Symbol93_283");
    std::vector<std::string> numbers;
    for (const Look& look : plate.looks) {
        if (look.shape == Shape::text && look.text.size() == 1) numbers.push_back(look.text);
    }
    std::ranges::sort(numbers);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

class ExaminePanelPlay : public testing::FirstRoomGame {};

// The icon's sheet follows the flags whatever the panel did: a continued game
// with three pieces in shows three, and with four the finished sheet and its marks.
TEST_F(ExaminePanelPlay, StarVisMirrorsThePaperFlagsOnTheIcon) {
    MyVar& myVar = main().myVar;
    main().inventory.subtakeInv(item::joinedPaper);
    driver.wait(2000);
    Clip* sheet = main().inventory.icon(item::joinedPaper)->child("cc");
    ASSERT_NE(sheet, nullptr);
    for (int n = 1; n <= 3; ++n) myVar.flag(FlagSeries::paperHitted, n) = true;
    StarVis(main().inventory, myVar);
    EXPECT_EQ(sheet->currentFrame(), 1);
    EXPECT_EQ(sheet->child("bb")->currentFrame(), 4);

    myVar.flag(FlagSeries::paperHitted, 4) = true;
    myVar.flag(FlagSeries::paperClicked, 3) = true;
    StarVis(main().inventory, myVar);
    ASSERT_EQ(sheet->currentFrame(), 2);
    EXPECT_EQ(sheet->child("b1")->currentFrame(), 1);
    EXPECT_EQ(sheet->child("b3")->currentFrame(), 2);
}

}  // namespace
}  // namespace tessera
