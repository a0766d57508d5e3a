/*
 * Follows SVG pictures from the library text to the hit mask and the screen. The fixture tests
 * write pictures into a temporary assets folder and then either load looks that name them and
 * probe lookContains at a frame and a point, or hand the files to the rasterisers and the draw
 * list renderer. Counters such as cellsDrawn and svgRasterisations show when work is done and when
 * it is reused, so the order of touches and draws within a test matters. A picture must be written
 * before the load, which already reports a missing file. The last tests scan the shipped art for
 * features that the reader and a browser draw differently.
 */
#include "platform/library.h"
#include "platform/look_geometry.h"
#include "platform/pictures/hit_mask.h"
#include "platform/pictures/svg_alpha.h"
#include "platform/pictures/svg_file.h"
#include "platform/pictures/svg_raster.h"
#include "platform/render/draw_list_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/svg_cache.h"
#include "support/png_image.h"
#include "support/svg_picture_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <variant>

namespace tessera {
namespace {

namespace fs = std::filesystem;
using testing_support::kDisc;
using testing_support::SvgPictures;
using testing_support::TempDir;

// Black bars half a unit wide on white, one every unit: grey when drawn at 1x,
// crisp pixels at 2x, but only if the picture is drawn at the output's scale.
std::string barsSvg(int bars) {
    // The white ground comes first so that the bars paint over it; a ground drawn last would hide
    // them.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(bars) +
                      R"(" height="4"><rect width=")" + std::to_string(bars) + R"(" height="4" fill="#ffffff"/>)";
    // Bar i covers i to i + 0.5 and has no fill, so it is black by default. At 1x it takes half of
    // pixel i, giving a grey near 127; at 2x it fills pixel 2i and leaves pixel 2i + 1 white.
    for (int i = 0; i < bars; ++i) svg += R"(<rect x=")" + std::to_string(i) + R"(" width="0.5" height="4"/>)";
    return svg + "</svg>";
}

// One way for art/plant.svg to be unusable, with a part of the message it must cause. Missing is
// the case with neither text nor folder.
struct BadPicture {
    const char* what;
    const char* file;  // written under art/ as plant.svg unless empty
    bool folder;       // art/plant.svg is a folder
    const char* message;
    bool evenWithABox;  // found at load though the look does not take the picture's size
};

// Tries each bad picture in two looks. Without a box the look needs the picture's size, so the
// load reads the file and finds any of the faults; with a box only a missing or unreadable file
// shows up at load.
TEST_F(SvgPictures, BadPictureIsAnErrorNamingFileSymbolAndField) {
    const BadPicture cases[] = {
        {"missing", nullptr, false, "no file", true},
        {"unreadable", nullptr, true, "cannot read", true},
        {"not SVG", "\x89PNG\r\n\x1a\n not at all xml", false, "is not an SVG picture", false},
        {"another XML", "<html><body/></html>", false, "is not an SVG picture", false},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%"><rect/></svg>)", false, "has no size", false},
        {"an empty viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 10"/>)", false, "has no size",
         false},
    };
    const char* const looks[] = {R"({"shape": "picture", "picture": "art/plant.svg"})",
                                 R"({"shape": "picture", "picture": "art/plant.svg", "box": [0, 0, 10, 10]})"};
    for (const BadPicture& bad : cases) {
        // Clears what the previous case left, be it a file or a folder. A leftover file would make
        // the unreadable case fail to create its folder, and a leftover folder would block the
        // next write.
        fs::remove_all(assets() / "art" / "plant.svg");
        if (bad.file) write("art/plant.svg", bad.file);
        if (bad.folder) fs::create_directories(assets() / "art" / "plant.svg");
        for (const char* look : looks) {
            const LibraryLoad loaded = load(look);
            // Compares pointers, not texts: the entries are taken from the same array, so any one
            // but the first is the look with a box.
            if (look != looks[0] && !bad.evenWithABox) {
                EXPECT_TRUE(loaded.ok()) << bad.what << ": read only when drawn";
                continue;
            }
            // Exactly one error is required, so a fault must not be reported twice. Being an
            // assertion, it also stops the test before front() is called on an empty list.
            ASSERT_EQ(loaded.errors.size(), 1u) << bad.what << " in " << look;
            const std::string& error = loaded.errors.front();
            // rfind with position 0 can match only at the start, so this checks the prefix: source
            // name, symbol, then the field with the look's index.
            EXPECT_EQ(error.rfind(R"(room1.json: symbol "Plant": field "looks[0].picture": )", 0), 0u) << error;
            EXPECT_NE(error.find(bad.message), std::string::npos) << bad.what << ": " << error;
            EXPECT_NE(error.find("plant.svg"), std::string::npos) << bad.what << ": " << error;
        }
    }
}

TEST_F(SvgPictures, SizeComesFromWidthAndHeightOrTheViewBoxAndIsTheDefaultBox) {
    // The stated width and height win over the viewBox: 64 x 32, not 8 x 4, with the px suffix
    // accepted. The second picture has no width or height, so its viewBox gives 30 x 20, with
    // commas between the numbers accepted too.
    write("art/sized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64px" height="32" viewBox="0 0 8 4"/>)");
    write("art/boxed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0, 0, 30, 20"/>)");
    const LibraryLoad loaded = load(R"({"shape": "picture", "picture": "art/sized.svg"},
                                       {"shape": "picture", "picture": "art/boxed.svg"},
                                       {"shape": "picture", "picture": "art/boxed.svg", "box": [5, 5, 60, 40]})");
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // an empty error list.
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    const auto& looks = loaded.library.find("Plant")->looks;
    EXPECT_EQ(looks[0].box.w, 64);
    EXPECT_EQ(looks[0].box.h, 32);
    EXPECT_EQ(looks[1].box.w, 30);
    EXPECT_EQ(looks[1].box.h, 20);
    // A box in the look replaces the picture's own 30 x 20 entirely, position included.
    EXPECT_EQ(looks[2].box.x, 5);
    EXPECT_EQ(looks[2].box.w, 60);
}

TEST_F(SvgPictures, HitMarginBelongsToSvgPicturesOnly) {
    write("art/disc.svg", kDisc);
    // The rect look is otherwise valid, so the single error must come from the margin; the second
    // load has the right kind of look and fails on the value alone.
    const LibraryLoad onShape = load(R"({"shape": "rect", "box": [0, 0, 10, 10], "hitMargin": 4})");
    ASSERT_EQ(onShape.errors.size(), 1u);
    EXPECT_NE(onShape.errors.front().find("field \"looks[0].hitMargin\": only an SVG picture"), std::string::npos);
    const LibraryLoad negative = load(R"({"shape": "picture", "picture": "art/disc.svg", "hitMargin": -1})");
    ASSERT_EQ(negative.errors.size(), 1u);
    EXPECT_NE(negative.errors.front().find("must not be negative"), std::string::npos);
}

TEST_F(SvgPictures, TouchesHitOnlyWhereThePictureIsDrawnAndTheMaskIsMadeOnTheFirstTouch) {
    write("art/disc.svg", kDisc);
    const LibraryLoad loaded = load(R"({"shape": "picture", "picture": "art/disc.svg", "box": [0, 0, 100, 100]},
                                       {"shape": "picture", "picture": "art/disc.svg", "box": [200, 0, 50, 50],
                                        "hitMargin": 10})");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    // The first disc has its centre at (50, 50) and radius 50. The second is the same picture at
    // half size: centre (225, 25), radius 25, and a margin of 10, so touches count up to 35 units
    // from its centre.
    const Look& disc = loaded.library.find("Plant")->looks[0];
    const Look& small = loaded.library.find("Plant")->looks[1];
    ASSERT_TRUE(disc.hitMask);
    // Must come before the first lookContains, which is what makes the mask draw.
    EXPECT_EQ(disc.hitMask->cellsDrawn(), 0u) << "drawn at load";
    EXPECT_TRUE(lookContains(disc, 1, {50, 50}));
    EXPECT_GT(disc.hitMask->cellsDrawn(), 0u);
    EXPECT_EQ(small.hitMask->cellsDrawn(), 0u) << "each look's mask waits for its own first touch";
    // 47 units above the centre, so just inside the radius of 50. The corner points below are
    // about 63.6 units away: inside the box but outside the disc.
    EXPECT_TRUE(lookContains(disc, 1, {50, 3}));
    EXPECT_FALSE(lookContains(disc, 1, {5, 5})) << "a transparent corner of the box";
    EXPECT_FALSE(lookContains(disc, 1, {95, 95}));
    // The margin reaches past the disc and past its box, and no further.
    EXPECT_TRUE(lookContains(small, 1, {225, -8}));
    // 33 units from the centre, within the 35 allowed, though 8 units right of the box's edge at
    // 250.
    EXPECT_TRUE(lookContains(small, 1, {258, 25}));
    // 39 units from the centre, past the disc's radius and margin together.
    EXPECT_FALSE(lookContains(small, 1, {225, -14}));
    EXPECT_FALSE(lookContains(small, 1, {200, 0})) << "the corner lies 10.4 units beyond the disc";
}

TEST_F(SvgPictures, AMovingPictureIsHitWhereItHasMovedTo) {
    write("art/disc.svg", kDisc);
    // Loads by hand because the fixture's load() fixes the symbol to Plant and gives it no frame
    // count, which a moving look needs here.
    LibraryLoad loaded;
    loaded.library.setAssetsRoot(assets());
    loadLibraryText(R"({"symbols": {"Drawer": {"size": [300, 100], "frames": 11, "looks": [
        {"shape": "picture", "picture": "art/disc.svg", "frames": [1, 11], "motion": {"dx": 200}}]}}})",
                    "room1.json", loaded);
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    const Look& disc = loaded.library.find("Drawer")->looks.front();
    // The second argument is the frame. At frame 1 the disc is still centred at 50; at frame 11 it
    // has moved the full 200 and is centred at 250, spanning 200 to 300, so the old place no
    // longer hits.
    EXPECT_TRUE(lookContains(disc, 1, {50, 50}));
    EXPECT_FALSE(lookContains(disc, 11, {50, 50}));
    EXPECT_TRUE(lookContains(disc, 11, {250, 50}));
    // Moved back by 200 this is (5, 5), a transparent corner of the picture: the mask travels with
    // the look instead of giving way to the box.
    EXPECT_FALSE(lookContains(disc, 11, {205, 5}));
}

TEST_F(SvgPictures, ATouchDrawsOnlyTheCellsAroundIt) {
    write("art/disc.svg", kDisc);
    // A thin bar at 17 units, two cells a unit.
    write("art/bar.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="20">
      <rect x="17" y="0" width="1" height="20"/></svg>)");
    const LibraryLoad loaded = load(R"({"shape": "picture", "picture": "art/disc.svg", "box": [0, 0, 400, 400]},
                                       {"shape": "picture", "picture": "art/bar.svg", "hitMargin": 6},
                                       {"shape": "picture", "picture": "art/bar.svg", "box": [0, 30, 100, 20]})");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    const auto& looks = loaded.library.find("Plant")->looks;
    // The box ends at 400 and there is no margin, so the touch at 450 can be refused without
    // drawing. It has to come first, while the count is still zero.
    EXPECT_FALSE(lookContains(looks[0], 1, {450, 200}));
    EXPECT_EQ(looks[0].hitMask->cellsDrawn(), 0u) << "a touch beyond the box and its margin draws nothing";
    EXPECT_TRUE(lookContains(looks[0], 1, {200, 200}));
    EXPECT_EQ(looks[0].hitMask->cellsDrawn(), 1u) << "no margin: the one cell touched";
    // A cell is at least half a unit wide at two cells a unit or fewer, so a step of 0.1 from 200
    // stays in the cell already drawn.
    EXPECT_TRUE(lookContains(looks[0], 1, {200.1, 200.1}));
    EXPECT_EQ(looks[0].hitMask->cellsDrawn(), 1u) << "a cell asked about again";
    // Inside the box but about 280 units from the centre of a disc of radius 200.
    EXPECT_FALSE(lookContains(looks[0], 1, {2, 2}));
    // The margin of 6 units, 12 cells, reaches the bar from 5 units away but not from 7.
    EXPECT_TRUE(lookContains(looks[1], 1, {12, 10}));
    // A reach of 12 cells on either side of the touched cell gives a square of 2 * 12 + 1 = 25
    // cells a side, the most that one touch may draw.
    EXPECT_LE(looks[1].hitMask->cellsDrawn(), 25u * 25u);
    // 7 units left of the bar, which starts at 17.
    EXPECT_FALSE(lookContains(looks[1], 1, {10, 10}));
    // 5.5 units right of the bar's far edge at 18, so the margin works on both sides.
    EXPECT_TRUE(lookContains(looks[1], 1, {23.5, 10}));
    // The same horizontal distance of 5 units that hit with a margin misses here. The box starts
    // at y = 30, so y = 40 is the middle of the bar.
    EXPECT_FALSE(lookContains(looks[2], 1, {12, 40})) << "no margin";
    EXPECT_TRUE(lookContains(looks[2], 1, {17.5, 40}));
}

TEST_F(SvgPictures, LooksOfOnePictureAtOneSizeShareTheCellsDrawn) {
    write("art/disc.svg", kDisc);
    const LibraryLoad loaded = load(R"({"shape": "picture", "picture": "art/disc.svg", "box": [0, 0, 100, 100]},
                                       {"shape": "picture", "picture": "art/disc.svg", "box": [300, 0, 100, 100]},
                                       {"shape": "picture", "picture": "art/disc.svg", "box": [0, 0, 100, 100],
                                        "hitMargin": 3})");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    const auto& looks = loaded.library.find("Plant")->looks;
    EXPECT_TRUE(lookContains(looks[0], 1, {50, 50}));
    // Taken after one touch and before the second look is asked, so that later growth can be put
    // down to particular cells.
    const std::size_t drawn = looks[0].hitMask->cellsDrawn();
    // Less the box's offset of 300 this is (50, 50), the cell the first look has already had
    // drawn.
    EXPECT_TRUE(lookContains(looks[1], 1, {350, 50})) << "the same cell of a box elsewhere";
    EXPECT_FALSE(lookContains(looks[1], 1, {305, 5}));
    EXPECT_EQ(looks[1].hitMask->cellsDrawn(), drawn + 1) << "only the corner cell was drawn for it";
    // The first look was not touched again, yet its count grew by the corner cell drawn for the
    // second: the two report on shared cells.
    EXPECT_EQ(looks[0].hitMask->cellsDrawn(), drawn + 1);
    // Same picture, size and place as the first look, but with a margin of 3, so the cells drawn
    // so far do not count for it.
    EXPECT_EQ(looks[2].hitMask->cellsDrawn(), 0u) << "another margin answers for itself";
    EXPECT_TRUE(lookContains(looks[2], 1, {50, 50}));
    // With a margin, one touch has to look at neighbouring cells too, so more than one is drawn.
    EXPECT_GT(looks[2].hitMask->cellsDrawn(), 1u);
}

TEST(HitMasks, APictureThatCannotBeDrawnCountsAsItsBox) {
    // Making a mask for a file that does not exist must not fail. The box spans 10 to 30 on both
    // axes, and the margin is 5.
    const HitMask mask("no/such/picture.svg", {10, 10, 20, 20}, 5);
    EXPECT_TRUE(mask.covers({12, 12}));
    // 2 units left of the box, well within the margin of 5, and still a miss: the fallback is the
    // bare box.
    EXPECT_FALSE(mask.covers({8, 12})) << "the margin belongs to what is drawn";
    EXPECT_FALSE(mask.covers({50, 50}));
}

// A picture and the pixel size it is drawn at, which may differ from its own size and, in the
// window test, from its aspect.
struct PictureWindowCase {
    const char* what;
    const char* svg;
    int width, height;  // drawn whole, stretched
};

// The windows a mask is drawn in, compared with the same picture drawn whole.
TEST_F(SvgPictures, AWindowOfAPictureHoldsThePixelsOfThePictureDrawnWhole) {
    // The cases cover the ways a viewBox maps to pixels. The one away from the origin is drawn at
    // twice its size, so its circle at (110, 60) lands at (20, 20). The centred one fits 20 x 20
    // units into 60 x 30 pixels at a scale of 1.5, leaving 15 empty pixels on the left and on the
    // right.
    const PictureWindowCase cases[] = {
        {"a disc", kDisc, 60, 60},
        {"stretched", kDisc, 90, 40},
        {"viewBox away from the origin",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="100 50 40 30">
            <circle cx="110" cy="60" r="9"/><rect x="120" y="65" width="18" height="12"/></svg>)",
         80, 60},
        {"viewBox of another aspect, centred",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30" viewBox="0 0 20 20"
            preserveAspectRatio="xMidYMid meet"><rect x="0" y="0" width="20" height="20"/></svg>)",
         60, 30},
        {"viewBox only, after a declaration and a comment naming <svg",
         R"(<?xml version="1.0"?><!-- <svg width="1"> --><svg xmlns="http://www.w3.org/2000/svg"
            viewBox="0 0 30 30"><path d="M0 0 L30 30 L0 30 Z"/></svg>)",
         45, 45},
    };
    // One window inside the picture, one at its origin and one further in, which ends exactly at
    // the far edge horizontally for the 45 x 45 case.
    const PixelWindow windows[] = {{7, 5, 13, 11}, {0, 0, 32, 32}, {30, 20, 15, 10}};
    for (const PictureWindowCase& c : cases) {
        write("art/window.svg", c.svg);
        const fs::path file = assets() / "art/window.svg";
        const auto whole = rasteriseSvgAlpha(file, c.width, c.height, {0, 0, c.width, c.height});
        ASSERT_TRUE(whole) << c.what;
        for (const PixelWindow& window : windows) {
            // Clips the window to the picture so that the lookups into the whole stay in range.
            // The 32 x 32 window is cut to 32 x 30 for the case that is 30 pixels high.
            const PixelWindow inside{window.x, window.y, std::min(window.width, c.width - window.x),
                                     std::min(window.height, c.height - window.y)};
            const auto part = rasteriseSvgAlpha(file, c.width, c.height, inside);
            ASSERT_TRUE(part) << c.what;
            ASSERT_EQ(part->width, inside.width);
            int worst = 0;
            for (int y = 0; y < inside.height; ++y) {
                for (int x = 0; x < inside.width; ++x) {
                    const int a = part->alpha[static_cast<std::size_t>(y) * inside.width + x];
                    // Pixel (x, y) of the window is (x + inside.x, y + inside.y) of the whole. The
                    // two buffers have different row lengths, inside.width and c.width, so each
                    // needs its own stride.
                    const int b = whole->alpha[static_cast<std::size_t>(y + inside.y) * c.width + x + inside.x];
                    worst = std::max(worst, std::abs(a - b));
                }
            }
            // A few levels of alpha may differ, since the two are drawn separately from
            // differently framed pictures; a shift or a wrong scale would show up as a far larger
            // difference along the edges.
            EXPECT_LE(worst, 8) << c.what << " at " << inside.x << "," << inside.y;
        }
    }
}

// Drawn whole at its own aspect, a mask's picture is the picture as the screen draws it.
TEST_F(SvgPictures, APictureDrawnWholeForItsMaskIsDrawnAsOnTheScreen) {
    const PictureWindowCase cases[] = {
        {"a disc", kDisc, 50, 50},
        {"viewBox of another aspect, centred",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30" viewBox="0 0 20 20">
            <rect x="0" y="0" width="20" height="20"/></svg>)",
         60, 30},
        {"viewBox away from the origin",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="100 50 40 30">
            <circle cx="110" cy="60" r="9"/><rect x="120" y="65" width="18" height="12"/></svg>)",
         80, 60},
    };
    for (const PictureWindowCase& c : cases) {
        write("art/window.svg", c.svg);
        const auto whole = rasteriseSvgAlpha(assets() / "art/window.svg", c.width, c.height, {0, 0, c.width, c.height});
        // The path the screen uses, giving a surface with colour, set against the alpha-only
        // result of the mask's path for the same file and size.
        const SurfaceHandle screen = rasteriseSvg(assets() / "art/window.svg", c.width, c.height);
        ASSERT_TRUE(whole && screen) << c.what;
        ASSERT_EQ(screen->w, c.width);
        ASSERT_EQ(screen->h, c.height);
        // SDL asks for a surface to be locked before its pixels are read directly; the matching
        // unlock comes once all rows are done.
        SDL_LockSurface(screen.get());
        int worst = 0;
        for (int y = 0; y < c.height; ++y) {
            // The pitch counts bytes and may include padding, so the row is found through a byte
            // pointer before being read as 32-bit pixels.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
            for (int x = 0; x < c.width; ++x) {
                Uint8 r, g, b, a;
                // Unpacks by the surface's own format, so the comparison does not depend on the
                // order of the channels.
                SDL_GetRGBA(row[x], screen->format, &r, &g, &b, &a);
                worst = std::max(worst, std::abs(a - whole->alpha[static_cast<std::size_t>(y) * c.width + x]));
            }
        }
        SDL_UnlockSurface(screen.get());
        EXPECT_LE(worst, 2) << c.what;
    }
}

TEST(SvgWindowText, NoSvgRootOrNoSizeGivesNothing) {
    const PixelWindow window{0, 0, 4, 4};
    EXPECT_FALSE(svgWindowText("<html/>", 8, 8, window));
    EXPECT_FALSE(svgWindowText(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", 8, 8, window));
    // A root tag that never closes is refused like a missing root.
    EXPECT_FALSE(svgWindowText("<svg", 8, 8, window));
    // The picture itself is fine here; the window of zero width is what gives nothing.
    EXPECT_FALSE(
        svgWindowText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)", 8, 8, {0, 0, 0, 4}));
    const auto empty = svgWindowText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)", 8, 8, window);
    ASSERT_TRUE(empty);
    // A 4 x 4 picture drawn at 8 x 8 has 2 pixels a unit, so a window of 4 pixels shows 2 units.
    // The aspect is switched off so that the window's content fills it exactly.
    EXPECT_NE(empty->find(R"(viewBox="0 0 2 2" preserveAspectRatio="none"/>)"), std::string::npos) << *empty;
}

// Mean distance of the pixels in a row span from pure black or white: 0 when crisp.
double greyness(const testing::PngImage& image, int y, int fromX, int toX) {
    double sum = 0;
    for (int x = fromX; x < toX; ++x) {
        // Red alone is enough because the bars are black and white. The value is 0 for pure black
        // or white and at most 127 for middle grey.
        const int r = image.at(x, y).r;
        sum += std::min(r, 255 - r);
    }
    // The span must hold at least one pixel, or this divides by zero.
    return sum / (toX - fromX);
}

TEST_F(SvgPictures, PicturesAreDrawnAtTheOutputsScaleSoTheyStaySharp) {
    write("art/bars.svg", barsSvg(40));
    DrawItem bars;
    bars.shape = Shape::picture;
    bars.box = {0, 0, 40, 4};
    // The draw item takes a full path, as there is no library here to resolve it against an assets
    // folder.
    bars.picture = (assets() / "art/bars.svg").string();
    const std::string shot = (assets() / "shot.png").string();
    std::string error;
    const auto greynessAt = [&](int scale) {
        EXPECT_TRUE(saveScreenshot({bars}, 800 * scale, 480 * scale, shot, error)) << error;
        const auto image = testing::readPng(shot);
        // Samples the row halfway down the bars: y = 2 of 4 at 1x, y = 4 of 8 at 2x. The 255 for
        // an unreadable shot is more than greyness can return and makes the check for sharpness
        // fail.
        return image ? greyness(*image, 2 * scale, 0, 40 * scale) : 255.0;
    };
    EXPECT_GT(greynessAt(1), 100) << "half-pixel bars blend at 1x";
    EXPECT_LT(greynessAt(2), 12) << "whole-pixel bars at 2x";
}

struct SoftwareTarget {
    SoftwareTarget(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
    // Declared before the renderer because the constructor passes it to
    // SDL_CreateSoftwareRenderer, and because members are destroyed in reverse order: the renderer
    // goes first, while the surface it draws on still exists.
    SurfaceHandle surface;
    RendererHandle renderer;
};

TEST_F(SvgPictures, EachPictureIsDrawnIntoPixelsOncePerSizeNotPerFrame) {
    write("art/disc.svg", kDisc);
    DrawItem disc;
    disc.shape = Shape::picture;
    disc.box = {0, 0, 100, 100};
    disc.picture = (assets() / "art/disc.svg").string();
    // Large enough for the bigger output below, and declared before the drawer so that it outlives
    // it.
    SoftwareTarget target(1600, 960);
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    DrawListRenderer drawer(target.renderer.get());
    for (int frame = 0; frame < 5; ++frame) drawer.draw({disc}, 800, 480);
    // Five frames at the same size cost one rasterisation; the other four reuse it.
    EXPECT_EQ(drawer.svgRasterisations(), 1u);
    drawer.draw({disc}, 1600, 960);
    drawer.draw({disc}, 1600, 960);
    EXPECT_EQ(drawer.svgRasterisations(), 2u) << "a sharper copy for the larger output, once";
    // Growing from half size to full over a second of frames draws it only a few times.
    for (int frame = 0; frame <= 30; ++frame) {
        // Runs from 0.5 at frame 0 to exactly 1 at frame 30, so the last frame leaves the disc at
        // its full size.
        const double scale = 0.5 + 0.5 * frame / 30.0;
        disc.transform = Matrix::scaling(scale, scale);
        drawer.draw({disc}, 800, 480);
    }
    // The 2 are the copies made above for the two outputs. The 31 frames may add nine at most,
    // which holds only if nearby scales share a copy.
    EXPECT_LE(drawer.svgRasterisations(), 2u + 9u);
    const std::uint64_t grown = drawer.svgRasterisations();
    // The transform is still a scaling by 1 from the last frame, so this asks for the size drawn
    // at the very start, which must still be held.
    drawer.draw({disc}, 800, 480);
    EXPECT_EQ(drawer.svgRasterisations(), grown) << "at rest at full size it reuses the 1x copy";
}

TEST(SvgPixelSize, ExactAtTheOutputsScaleAndSteppedAboveIt) {
    struct Case {
        double scale, output;
        int expected;
    };
    // A scale equal to the output's gives the exact size, and 1.0000001 counts as equal, so
    // rounding noise costs no new copy. Other scales may go up to a step: 1.05 gives 110 rather
    // than 105, and 0.55 gives 60. The step depends on the output as well, as 0.6 on an output of
    // 2 gives 65.
    const Case cases[] = {
        {1, 1, 100}, {2, 2, 200}, {1.0000001, 1, 100}, {1.05, 1, 110}, {0.5, 1, 50}, {0.55, 1, 60}, {0.6, 2, 65},
    };
    for (const Case& c : cases) {
        const PixelSize size = svgPixelSize(100, 50, c.scale, c.scale, c.output, c.output);
        EXPECT_EQ(size.width, c.expected) << c.scale << " on " << c.output;
        // The box is half as high as it is wide, and the half is rounded up: a width of 65 goes
        // with (65 + 1) / 2 = 33, while 100 goes with 50.
        EXPECT_EQ(size.height, (c.expected + 1) / 2) << c.scale << " on " << c.output;
    }
}

// The SVG reader dashes a stroke with memory left over from the pictures drawn
// before it, so a dashed ring gains stray bars that change from run to run:
// the shipped pictures draw each dash as a stroke of its own.
// The library reads a picture at load only when a look takes its size; the
// shipped ones are all read here, as the game would draw them.
TEST(ShippedPictures, EachIsAnSvgPictureWithASize) {
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(TESSERA_SOURCE_ASSETS) / "art")) {
        if (entry.path().extension() != ".svg") continue;
        const auto size = readSvgSize(entry.path());
        // The variant holds a message instead of a size when reading fails. It is fetched only on
        // failure, when the string is the part that is held.
        EXPECT_TRUE(std::holds_alternative<SvgSize>(size)) << std::get<std::string>(size);
        ++pictures;
    }
    // Without this a folder holding no pictures would pass, as the loop would check nothing.
    EXPECT_GT(pictures, 0);
}

// Each shipped SVG file's path and text.
std::vector<std::pair<fs::path, std::string>> shippedSvgTexts() {
    std::vector<std::pair<fs::path, std::string>> texts;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(TESSERA_SOURCE_ASSETS) / "art")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        // Keeps the path beside the text so that a failing check can name its file. The order is
        // whatever the directory iterator gives.
        texts.emplace_back(entry.path(), std::string{std::istreambuf_iterator<char>(in), {}});
    }
    return texts;
}

TEST(ShippedPictures, NoneAsksTheReaderForDashes) {
    for (const auto& [path, text] : shippedSvgTexts()) {
        // Searches the raw text, so the word is refused wherever it stands, in an attribute, a
        // style or even a comment.
        EXPECT_EQ(text.find("stroke-dasharray"), std::string::npos)
            << path.string() << ": draw each dash as a subpath of its own (docs/library.md)";
    }
}

// An attribute's value in an element's opening tag, or `otherwise`.
std::string attributeOf(const std::string& tag, const std::string& name, const std::string& otherwise) {
    // The leading space keeps a short name from matching the end of a longer one. The match
    // expects exactly a space, the name, an equals sign and a double quote.
    const std::string start = " " + name + "=\"";
    const std::size_t at = tag.find(start);
    if (at == std::string::npos) return otherwise;
    const std::size_t from = at + start.size();
    // Takes the text up to the closing quote: x1="5%" gives 5%, with its unit, so callers compare
    // texts and not numbers.
    return tag.substr(from, tag.find('"', from) - from);
}

// The browser draws the same files for the web build. The reader makes a
// radial gradient in object-box units a circle on a box that is not square,
// turns a slanted one's bands, and drops a colour's alpha digits; the shipped
// pictures use none of them, so that both draw them alike.
TEST(ShippedPictures, NoneUsesWhatTheReaderDrawsOtherwiseThanABrowser) {
    // Matches a whole opening tag, even over several lines, and captures which kind of gradient it
    // is.
    const std::regex gradient(R"(<(radial|linear)Gradient\b[^>]*>)");
    // Exactly four or eight hex digits between # and the closing quote, so colours of three or six
    // digits pass.
    const std::regex colourWithAlpha(R"re(="#([0-9a-fA-F]{4}|[0-9a-fA-F]{8})")re");
    for (const auto& [path, text] : shippedSvgTexts()) {
        for (std::sregex_iterator it(text.begin(), text.end(), gradient), end; it != end; ++it) {
            const std::string tag = it->str();
            // A radial gradient always counts. A linear one counts when its ends differ on both
            // axes, with the SVG defaults standing in for absent attributes. With none given, x
            // runs from 0% to 100% and y stays at 0%, so it is level; adding y2="100%" alone makes
            // it slanted. The values are compared as text, so 0 and 0% count as different.
            const bool slanted = (*it)[1] == "radial" ||
                                 (attributeOf(tag, "x1", "0%") != attributeOf(tag, "x2", "100%") &&
                                  attributeOf(tag, "y1", "0%") != attributeOf(tag, "y2", "0%"));
            // Reads as an implication: a tag that counts must use userSpaceOnUse, and the rest
            // pass whatever their units.
            EXPECT_TRUE(!slanted || attributeOf(tag, "gradientUnits", "") == "userSpaceOnUse")
                << path.string() << ": " << tag
                << ": give it gradientUnits=\"userSpaceOnUse\" and the box as its gradientTransform (docs/library.md)";
        }
        EXPECT_FALSE(std::regex_search(text, colourWithAlpha))
            << path.string() << ": a colour with alpha digits; give its opacity apart (docs/library.md)";
    }
}

}  // namespace
}  // namespace tessera
