/*
 * Checks that shapes which cannot reach a pixel window can be left out of an SVG text without
 * changing the alpha drawn there. Two tables pass small pictures through svgWithoutShapesOutside
 * and inspect the returned text: one asks whether a marked shape survives, the other whether the
 * window collapses into a single opaque rectangle. The last test takes the shipped pictures
 * through svgWindowText twice, once with all shapes and once with those reaching the window, draws
 * both texts with svgTextAlpha and compares the results. The tables expect doubt to be settled
 * cautiously: what cannot be placed or read stays, and what is not plainly opaque is not
 * collapsed.
 */
#include "platform/pictures/svg_cull.h"
#include "platform/pictures/svg_file.h"
#include "platform/pictures/svg_raster.h"
#include "platform/pictures/svg_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <variant>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// One picture with a marked shape, and whether that shape must still be in the text afterwards. A
// shape well outside the window may still be expected to stay, when its place or reach cannot be
// told.
struct CullCase {
    const char* what;
    const char* shapes;  // inside a 100 x 100 picture; the one to look for has id "x"
    bool kept;
};

// The window is 10..20 on both axes, with no slack.
TEST(SvgCull, AShapeGoesOnlyWhenNothingItMayDrawReachesTheWindow) {
    // The near misses turn on stroke reach: half the stroke width times the default miter limit of
    // 4. A width of 1 reaches 2 units, so the rect at 23 stops at 21, short of 20, while a width
    // of 10 reaches 20 and gets in. The small arc has a chord of 10, so its radius grows from 1 to
    // 5 and it bulges left to 19. The smooth curve reflects (65, -15) about (40, 0), which puts a
    // control point at (15, 15).
    const CullCase cases[] = {
        {"a rect beside the window", R"(<rect id="x" x="30" y="10" width="5" height="5"/>)", false},
        {"a rect across it", R"(<rect id="x" x="0" y="0" width="15" height="15"/>)", true},
        {"a rect 3 units away, thin strokes reaching 2", R"(<rect id="x" x="23" y="10" width="5" height="5"/>)", false},
        {"the same in a group whose strokes' miters may reach 20",
         R"(<g stroke-width="10"><rect id="x" x="23" y="10" width="5" height="5"/></g>)", true},
        {"a stroke width given in a style", R"(<rect id="x" x="23" y="10" width="5" height="5" style="fill: red; stroke-width :10"/>)",
         true},
        {"a circle far off", R"(<circle id="x" cx="60" cy="60" r="9"/>)", false},
        {"a circle touching it", R"(<circle id="x" cx="25" cy="15" r="6"/>)", true},
        {"an ellipse whose wide radius reaches in", R"(<ellipse id="x" cx="40" cy="15" rx="21" ry="2"/>)", true},
        {"a line through it", R"(<line id="x" x1="0" y1="0" x2="30" y2="30"/>)", true},
        {"a polygon far off", R"(<polygon id="x" points="50,50 60,50 55,60"/>)", false},
        {"a relative path into it", R"(<path id="x" d="M40 40 l-25 -25 h1"/>)", true},
        {"a path far off", R"(<path id="x" d="M40 40 h5 v5 z"/>)", false},
        {"a move after a close starts from the subpath's start", R"(<path id="x" d="M40 40 h30 z m-25 -25 h1"/>)",
         true},
        {"a curve whose control point reaches in", R"(<path id="x" d="M40 40 Q15 15 40 45"/>)", true},
        {"a smooth curve reflecting its control point in",
         R"(<path id="x" d="M40 0 C50 -10 65 -15 40 0 S60 60 70 70"/>)", true},
        {"an arc too small for its chord, grown until it bulges in", R"(<path id="x" d="M24 10 A1 1 0 0 0 24 20"/>)",
         true},
        {"a far arc", R"(<path id="x" d="M60 60 a5 5 0 1 0 10 0"/>)", false},
        {"a shape of its own transform", R"svg(<rect id="x" x="60" y="60" width="5" height="5" transform="scale(0.2)"/>)svg",
         true},
        {"a shape in a moved group", R"svg(<g transform="translate(-50 -50)"><rect id="x" x="60" y="60" width="5" height="5"/></g>)svg",
         true},
        {"a shape in a plain group", R"(<g fill="red"><rect id="x" x="60" y="60" width="5" height="5"/></g>)", false},
        {"a definition", R"(<defs><rect id="x" x="60" y="60" width="5" height="5"/></defs>)", true},
        {"a length in a unit it cannot place", R"(<rect id="x" x="60%" y="60" width="5" height="5"/>)", true},
        {"path data it cannot read", R"(<path id="x" d="M60 60 h5 #"/>)", true},
        {"beside a style sheet", R"(<style>rect { stroke-width: 90 }</style><rect id="x" x="60" y="60" width="5" height="5"/>)",
         true},
        {"a stroke width it cannot read", R"(<rect id="x" x="60" y="60" width="5" height="5" stroke-width="1em"/>)", true},
    };
    // The cases from the definition onwards, except for their wording, share one trait: the
    // shape's own numbers put it at 60, far outside, yet it must stay because its final place or
    // reach is uncertain.
    for (const CullCase& c : cases) {
        const std::string svg =
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") + c.shapes + "</svg>";
        const std::string kept = svgWithoutShapesOutside(svg, {10, 10, 10, 10}, 0);
        // Looking for the id rather than comparing the whole text leaves open what else remains,
        // such as the group left around a dropped shape.
        EXPECT_EQ(kept.find(R"(id="x")") != std::string::npos, c.kept) << c.what << ": " << kept;
        if (c.kept) {
            // With its one marked shape kept, a case has nothing to drop, so even white space must
            // come back as it went in.
            EXPECT_EQ(kept, svg) << c.what << ": the text unchanged when nothing goes";
        }
    }
}

// One picture and whether its paint hides the window completely, so that the whole content may be
// swapped for a rectangle.
struct CoverCase {
    const char* what;
    const char* shapes;
    bool opaque;
};

// Under opaque paint that fills it whole, the window is one opaque rectangle.
TEST(SvgCull, AWindowFilledWithOpaquePaintIsDrawnAsOneRectangle) {
    // The circles differ by a hair: the window's corners lie 7.07 units from its centre at (15,
    // 15), so a radius of 10 covers them and 7 does not. The rect starting at 12 leaves the strip
    // 10..12 bare. The rounded rect's corner square spans 8..13 and so overlaps the window, which
    // is enough to refuse it, although the window's corner is 4.24 from the arc's centre and thus
    // within its radius of 5.
    const CoverCase cases[] = {
        {"a solid rect over it", R"svg(<rect x="0" y="0" width="50" height="50" fill="#2a3"/><path d="M0 0 H9"/>)svg", true},
        {"a solid circle over it", R"svg(<circle cx="15" cy="15" r="10" fill="red"/>)svg", true},
        {"a gradient of solid stops", R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="#fff"/>
            <stop offset="1" stop-color="#000" stop-opacity="1"/></linearGradient></defs>
            <rect x="0" y="0" width="50" height="50" fill="url(#g)"/>)svg",
         true},
        {"in a plain group", R"svg(<g><rect x="0" y="0" width="50" height="50" fill="#000"/></g>)svg", true},
        {"a gradient fading out", R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color="#fff"/>
            <stop offset="1" stop-color="#000" stop-opacity="0.5"/></linearGradient></defs>
            <rect x="0" y="0" width="50" height="50" fill="url(#g)"/>)svg",
         false},
        {"a gradient it cannot find", R"svg(<rect x="0" y="0" width="50" height="50" fill="url(#none)"/>)svg", false},
        {"see-through paint", R"svg(<rect x="0" y="0" width="50" height="50" fill="#000" fill-opacity="0.9"/>)svg", false},
        {"a see-through shape", R"svg(<rect x="0" y="0" width="50" height="50" fill="#000" opacity="0.9"/>)svg", false},
        {"a see-through group", R"svg(<g opacity="0.5"><rect x="0" y="0" width="50" height="50" fill="#000"/></g>)svg",
         false},
        {"a hidden shape", R"svg(<rect x="0" y="0" width="50" height="50" fill="#000" display="none"/>)svg", false},
        {"no fill of its own", R"svg(<rect x="0" y="0" width="50" height="50"/>)svg", false},
        {"a rounded corner reaching in", R"svg(<rect x="8" y="8" width="40" height="40" rx="5" fill="#000"/>)svg", false},
        {"a circle whose edge crosses it", R"svg(<circle cx="15" cy="15" r="7" fill="#000"/>)svg", false},
        {"a rect that only meets it", R"svg(<rect x="12" y="0" width="50" height="50" fill="#000"/>)svg", false},
        {"a definition", R"svg(<defs><rect x="0" y="0" width="50" height="50" fill="#000"/></defs>)svg", false},
    };
    for (const CoverCase& c : cases) {
        const std::string svg =
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") + c.shapes + "</svg>";
        const std::string drawn = svgWithoutShapesOutside(svg, {10, 10, 10, 10}, 0);
        // The expected rectangle is the window itself and carries no fill, so it paints the
        // default black: the swap preserves alpha, not colour. A first case filled with #2a3 must
        // come back this way too.
        const bool oneRectangle =
            drawn.find(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect x="10" y="10" )"
                       R"(width="10" height="10"/></svg>)") != std::string::npos;
        EXPECT_EQ(oneRectangle, c.opaque) << c.what << ": " << drawn;
    }
}

// What matters: a window drawn without the shapes that were left out holds
// exactly the pixels it holds with every shape, for every shipped picture.
TEST(SvgCull, EveryShippedPictureDrawsTheSameWindowsWithoutTheShapesLeftOut) {
    // Counts windows whose text got shorter, so the test can tell real agreement from a run in
    // which nothing was left out.
    int windowsCulled = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(TESSERA_SOURCE_ASSETS) / "art")) {
        if (entry.path().extension() != ".svg") continue;
        const auto size = readSvgSize(entry.path());
        ASSERT_TRUE(std::holds_alternative<SvgSize>(size)) << entry.path();
        const SvgSize own = std::get<SvgSize>(size);
        // As a hit mask draws it: two cells a unit, 512 at most on a side.
        const double density = std::min(2.0, 512 / std::max(own.width, own.height));
        // Sizes are cut to whole cells, and the lower bound of 1 keeps a very thin picture from
        // getting an empty side. A picture of 400 x 100 units has density 512 / 400 = 1.28 and
        // becomes 512 x 128 cells.
        const int width = std::max(1, static_cast<int>(own.width * density));
        const int height = std::max(1, static_cast<int>(own.height * density));
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string svg{std::istreambuf_iterator<char>(in), {}};
        for (const auto& [fx, fy, side] : {std::tuple{0.5, 0.5, 1}, std::tuple{0.1, 0.2, 1}, std::tuple{0.9, 0.7, 1},
                                           std::tuple{0.3, 0.8, 9}, std::tuple{0.7, 0.3, 33}}) {
            // The fractions are below 1, so the window starts inside the picture, and the clipping
            // leaves it at least one cell. At width 40 the fraction 0.7 starts at 28, and a side
            // of 33 is cut to 12.
            const PixelWindow window{static_cast<int>(fx * width), static_cast<int>(fy * height),
                                     std::min(side, width - static_cast<int>(fx * width)),
                                     std::min(side, height - static_cast<int>(fy * height))};
            const auto all = svgWindowText(svg, width, height, window, WindowShapes::all);
            const auto reaching = svgWindowText(svg, width, height, window, WindowShapes::reachingIt);
            ASSERT_TRUE(all && reaching) << entry.path();
            // Both texts describe the same window of the same picture, so a shorter one means that
            // shapes were dropped or collapsed.
            if (reaching->size() < all->size()) ++windowsCulled;
            const auto expected = svgTextAlpha(*all, window.width, window.height);
            const auto drawn = svgTextAlpha(*reaching, window.width, window.height);
            ASSERT_TRUE(expected && drawn) << entry.path();
            // No tolerance here: both texts are drawn for the same window at the same scale, so
            // any difference in alpha comes from the shapes left out.
            EXPECT_EQ(drawn->alpha, expected->alpha)
                << entry.path().string() << " at " << window.x << "," << window.y << " of " << width << "x" << height;
        }
    }
    // If nothing were ever left out, the comparisons above would pass without proving anything. A
    // file adds at most five to the count, so passing 100 takes at least 21 pictures.
    EXPECT_GT(windowsCulled, 100) << "most windows of a picture leave something out";
}

}  // namespace
}  // namespace tessera
