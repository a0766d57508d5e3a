/*
 * Draws lists of items to PNG files, reads them back and compares chosen pixels with colours
 * worked out by hand. One test goes the whole way from symbols through clips and flatten to the
 * draw list; the others start from a list directly. The fixture owns a temporary folder, and shoot
 * writes, checks and decodes the picture there. Positions refer to an 800 by 480 stage whose
 * unpainted parts come out black and which stretches to the output size. Text is located by its
 * colour rather than by exact pixels, since letter shapes depend on the font.
 */
#include "platform/render/screenshot.h"

#include "platform/clip_registry.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "tests/support/png_image.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tessera {
namespace {

namespace fs = std::filesystem;
using testing::PngImage;
using testing::readPng;

constexpr Color black{0, 0, 0, 255};
constexpr Color white{255, 255, 255, 255};
constexpr Color red{255, 0, 0, 255};
constexpr Color green{0, 200, 0, 255};
constexpr Color blue{0, 0, 255, 255};
constexpr Color yellow{255, 255, 0, 255};

// Compares channel by channel and ignores alpha. The default tolerance absorbs rounding;
// columnsHolding passes a larger one to admit the softened edges of letters.
bool near(Color a, Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

DrawItem shapeItem(Shape shape, Rect box, Color fill) {
    DrawItem item;
    item.shape = shape;
    item.box = box;
    item.fill = fill;
    return item;
}

DrawItem textItem(std::string text, Rect box, TextAlign align, double size = 40) {
    DrawItem item;
    item.shape = Shape::text;
    item.box = box;
    item.text = std::move(text);
    item.fontSize = size;
    item.textColor = yellow;
    item.align = align;
    item.bold = true;
    return item;
}

// Every test writes into a folder of its own, removed afterwards.
class RenderTest : public ::testing::Test {
protected:
    // The process id keeps concurrent runs apart, and the suite and test names separate tests
    // within one process. Anything already at that path is removed first, so a test starts empty
    // even if an earlier run ended without TearDown.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("tessera-render-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::string name = folder_.filename().string();
        for (char& c : name) c = (c == '/') ? '_' : c;
        folder_ = folder_.parent_path() / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Uses EXPECT because gtest's ASSERT macros return without a value and so need a void
    // function; if the file cannot be read, the caller gets an empty image. A second call in the
    // same test overwrites the first shot.
    PngImage shoot(const DrawList& list, int width = 800, int height = 480, const RenderOptions& options = {}) {
        const std::string path = (folder_ / "shot.png").string();
        std::string error;
        EXPECT_TRUE(saveScreenshot(list, width, height, path, error, options)) << error;
        auto image = readPng(path);
        EXPECT_TRUE(image.has_value());
        return image.value_or(PngImage{});
    }

    // Leftmost and rightmost columns on a row band holding the colour, -1 when none.
    static std::pair<int, int> columnsHolding(const PngImage& image, Color colour, int top, int bottom) {
        // Rows are scanned one after another and a later row may reach further left, so both ends
        // are widened over the whole band. The bottom row itself is not included.
        int left = -1, right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (!near(image.at(x, y), colour, 40)) continue;
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
        }
        return {left, right};
    }

    fs::path folder_;
};

struct Probe {
    int x;
    int y;
    Color colour;
};

void expectPixels(const PngImage& image, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(image.at(p.x, p.y), p.colour))
            << "at (" << p.x << ", " << p.y << ") found " << describe(image.at(p.x, p.y)) << ", wanted "
            << describe(p.colour);
    }
}

Symbol sceneSymbol() {
    Symbol scene;
    scene.name = "Scene";
    scene.width = 800;
    scene.height = 480;
    Look left;
    left.box = {0, 0, 400, 480};
    left.fill = red;
    Look oval;
    oval.shape = Shape::ellipse;
    oval.box = {500, 50, 200, 100};
    oval.fill = blue;
    Look caption;
    caption.shape = Shape::text;
    caption.box = {420, 180, 360, 80};
    caption.text = "TESSERA";
    caption.fontSize = 48;
    caption.bold = true;
    caption.textColor = yellow;
    caption.align = TextAlign::centre;
    scene.looks = {left, oval, caption};
    ChildPlacement bar;
    bar.name = "bar";
    // The child is tied to its symbol only by this name, so barSymbol must be in the same library.
    bar.symbol = "Bar";
    bar.x = 600;
    bar.y = 380;
    bar.rotation = 90;
    scene.children = {bar};
    return scene;
}

Symbol barSymbol() {
    Symbol bar;
    bar.name = "Bar";
    bar.width = 100;
    bar.height = 20;
    Look look;
    // Centred on its own origin, so the placement turns it on the spot: about (600, 380) it covers
    // x 590 to 610 and y 330 to 430, where unturned it would cover 550 to 650 by 370 to 390.
    look.box = {-50, -10, 100, 20};
    look.fill = green;
    bar.looks = {look};
    return bar;
}

TEST_F(RenderTest, SceneFromClipsLandsOnKnownPixels) {
    Library library;
    library.add(sceneSymbol());
    library.add(barSymbol());
    const ClipRegistry registry;
    Runtime runtime(library, registry);
    const Clip& root = runtime.showRoot("Scene");
    const PngImage image = shoot(flatten(root, folder_.string()));

    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 480);
    // The ellipse has half axes 100 and 50 about (600, 100). At (505, 55) the scaled offsets are
    // 0.95 and 0.9, whose squares add up to about 1.71, beyond the 1 of the curve.
    expectPixels(image, {
                            {5, 5, red},
                            {395, 470, red},
                            {405, 240, black},
                            {600, 100, blue},   // the ellipse's centre
                            {690, 100, blue},   // inside, near its right end
                            {505, 55, black},   // inside its box, outside the curve
                            {600, 340, green},  // the bar stands upright once turned
                            {560, 380, black},  // where it would lie unturned
                        });
    const auto [left, right] = columnsHolding(image, yellow, 180, 260);
    EXPECT_GT(left, 420);
    EXPECT_LT(right, 780);
    EXPECT_GT(right - left, 150) << "the caption is drawn";
}

TEST_F(RenderTest, StageStretchesToTheOutputInBothDirections) {
    // The stage becomes twice as wide and half as tall, so the square turns into x 200 to 400 and
    // y 50 to 100; the probes sit a few pixels to either side of those edges.
    const PngImage image = shoot({shapeItem(Shape::rect, {100, 100, 100, 100}, white)}, 1600, 240);
    expectPixels(image, {
                            {202, 75, white},
                            {397, 52, white},
                            {197, 75, black},
                            {403, 75, black},
                            {300, 48, black},
                            {300, 101, black},
                        });
}

TEST_F(RenderTest, WideWindowStretchesOnlyAcross) {
    // A 1600 x 480 window: twice as wide, as tall; the stage fills it, aspect lost.
    const PngImage image = shoot({shapeItem(Shape::rect, {100, 100, 100, 100}, white)}, 1600, 480);
    // Here only x doubles: the square covers 200 to 400 across and still 100 to 200 down.
    expectPixels(image, {
                            {202, 150, white},
                            {397, 195, white},
                            {197, 150, black},
                            {403, 150, black},
                            {300, 97, black},
                            {300, 202, black},
                        });
}

TEST_F(RenderTest, ItemAlphaBlendsOverWhatIsBelow) {
    DrawItem half = shapeItem(Shape::rect, {0, 0, 400, 480}, red);
    half.alpha = 0.5;
    // Colour alpha 128 / 255 times item alpha 0.5 is about 0.25, which leaves 255 * 0.75, about
    // 191, of the white's green and blue.
    DrawItem faintFill = shapeItem(Shape::rect, {400, 0, 400, 480}, Color{255, 0, 0, 128});
    faintFill.alpha = 0.5;
    const PngImage image = shoot({shapeItem(Shape::rect, {0, 0, 800, 480}, white), half, faintFill});
    expectPixels(image, {
                            {200, 240, Color{255, 128, 128, 255}},
                            {600, 240, Color{255, 191, 191, 255}},  // colour alpha and item alpha multiply
                        });
}

TEST_F(RenderTest, TransformTurnsAndScalesShapes) {
    DrawItem item = shapeItem(Shape::rect, {-20, -5, 40, 10}, white);
    // The rightmost matrix acts first: 40 by 10 is scaled to 160 by 20, turned to 20 by 160, then
    // moved, which gives x 390 to 410 and y 160 to 320. Scaling after the turn would give 40 by 80
    // instead.
    item.transform = Matrix::translation(400, 240) * Matrix::rotationDegrees(90) * Matrix::scaling(4, 2);
    const PngImage image = shoot({item});
    expectPixels(image, {
                            {400, 240 + 75, white},  // 80 long, now upright
                            {400, 240 - 75, white},
                            {400 + 8, 240, white},  // 20 wide
                            {400 + 12, 240, black},
                            {400 + 60, 240, black},
                        });
}

TEST_F(RenderTest, ConcavePolygonLeavesItsNotchEmpty) {
    DrawItem ell = shapeItem(Shape::polygon, {100, 100, 200, 200}, white);
    // An L whose empty notch spans x 150 to 300 and y 100 to 250. The probe at (160, 240) lies
    // within the outline's convex hull, so a fill that ignored the inward corner would paint it;
    // (250, 150) lies outside even the hull.
    ell.points = {{100, 100}, {150, 100}, {150, 250}, {300, 250}, {300, 300}, {100, 300}};
    const PngImage image = shoot({ell});
    expectPixels(image, {
                            {120, 120, white},
                            {280, 280, white},
                            {250, 150, black},  // the notch
                            {160, 240, black},
                        });
}

TEST_F(RenderTest, StrokeRingsTheShape) {
    DrawItem framed = shapeItem(Shape::rect, {100, 100, 200, 100}, Color{0, 0, 0, 0});
    framed.stroke = blue;
    // The stroke straddles the outline, 5 pixels to each side: it covers 95 to 105 at the left
    // edge and at the top, so y 96 is painted and y 90 is not. The transparent fill keeps the
    // middle black.
    framed.strokeWidth = 10;
    const PngImage image = shoot({framed});
    expectPixels(image, {
                            {100, 150, blue},
                            {200, 96, blue},
                            {303, 150, blue},
                            {200, 150, black},
                            {200, 90, black},
                        });
}

TEST_F(RenderTest, PictureIsDrawnInItsBoxOrFallsBackToItsFill) {
    const std::string picture = (folder_ / "magenta.png").string();
    std::string error;
    ASSERT_TRUE(
        saveScreenshot({shapeItem(Shape::rect, {0, 0, 800, 480}, Color{255, 0, 255, 255})}, 16, 16, picture, error))
        << error;
    DrawItem shown = shapeItem(Shape::picture, {0, 0, 400, 480}, green);
    shown.picture = picture;
    DrawItem missing = shapeItem(Shape::picture, {400, 0, 400, 240}, green);
    missing.picture = (folder_ / "absent.png").string();
    // The same absent path in a box further down: both items must fall back to green, yet the path
    // may be logged only once. The newline count below depends on a message being one line.
    DrawItem missingAgain = missing;
    missingAgain.box.y = 240;
    ::testing::internal::CaptureStderr();
    const PngImage image = shoot({shown, missing, missingAgain});
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "reported once per path:\n" << log;
    expectPixels(image, {
                            {200, 240, Color{255, 0, 255, 255}},
                            {600, 100, green},
                            {600, 400, green},
                        });
}

// Where the inked columns should sit: which of their edges or middle, and where.
TEST_F(RenderTest, BitmapMadeByCodeIsDrawnInItsBoxAndRedrawnWhenItChanges) {
    auto bitmap = std::make_shared<Bitmap>(2, 1);
    bitmap->pixels() = {Bitmap::pack(255, 0, 0, 255), Bitmap::pack(0, 0, 255, 255)};
    // Two pixels stretched over 400 columns take 200 each, so 100 and 300 are their middles, away
    // from any blending at the seam.
    const DrawList list{bitmapItem(bitmap, {0, 0, 400, 480}, Matrix{}, 1.0)};
    expectPixels(shoot(list),
                 {{100, 240, Color{255, 0, 0, 255}}, {300, 240, Color{0, 0, 255, 255}}, {600, 240, black}});
    // The list is not rebuilt: it still refers to this bitmap, so green can appear only if the
    // renderer picks up the changed pixels.
    bitmap->pixels()[0] = Bitmap::pack(0, 200, 0, 255);
    bitmap->touched();
    expectPixels(shoot(list), {{100, 240, green}});
}

struct AlignCase {
    TextAlign align;
    // Picks the edge or middle of the inked columns to compare with expected. A plain function
    // pointer is enough because the lambdas capture nothing.
    double (*anchorOf)(int left, int right);
    double expected;
};

TEST_F(RenderTest, TextSitsInItsBoxAsAligned) {
    const Rect box{100, 200, 600, 80};
    const AlignCase cases[] = {
        {TextAlign::left, [](int left, int) { return double(left); }, box.x},
        {TextAlign::centre, [](int left, int right) { return (left + right) / 2.0; }, box.centre().x},
        {TextAlign::right, [](int, int right) { return double(right); }, box.right()},
    };
    for (const AlignCase& c : cases) {
        const PngImage image = shoot({textItem("MIDDLE", box, c.align)});
        const auto [left, right] = columnsHolding(image, yellow, 0, 480);
        SCOPED_TRACE(static_cast<int>(c.align));
        // Letters carry some space at their sides, so the ink need not be flush with the box;
        // hence the 6 pixels of slack.
        EXPECT_NEAR(c.anchorOf(left, right), c.expected, 6);
        EXPECT_GT(right - left, 100);
        expectPixels(image, {
                                {400, 205, black},  // vertically centred: the top of the box stays clear
                            });
    }
}

TEST_F(RenderTest, TextFollowsTheItemScale) {
    const DrawItem plain = textItem("WIDE", {0, 0, 0, 40}, TextAlign::left, 20);
    DrawItem doubled = plain;
    doubled.transform = Matrix::translation(0, 200) * Matrix::scaling(2, 2);
    const PngImage image = shoot({plain, doubled});
    const auto [plainLeft, plainRight] = columnsHolding(image, yellow, 0, 60);
    const auto [bigLeft, bigRight] = columnsHolding(image, yellow, 180, 300);
    ASSERT_GT(plainRight, plainLeft);
    // Comparing widths as a ratio keeps the check independent of the font's letter widths.
    EXPECT_NEAR(static_cast<double>(bigRight - bigLeft) / (plainRight - plainLeft), 2.0, 0.2);
}

TEST_F(RenderTest, OneCaptionInTwoColoursKeepsEach) {
    const DrawItem top = textItem("SAME", {0, 0, 800, 200}, TextAlign::centre);
    DrawItem bottom = top;
    bottom.box.y = 240;
    // Text and size stay the same and only place and colour differ, so lettering reused without
    // regard to colour would turn up yellow in the lower band.
    bottom.textColor = blue;
    const PngImage image = shoot({top, bottom});
    EXPECT_NE(columnsHolding(image, yellow, 0, 200).first, -1);
    EXPECT_NE(columnsHolding(image, blue, 240, 440).first, -1);
    EXPECT_EQ(columnsHolding(image, yellow, 240, 440).first, -1);
}

TEST_F(RenderTest, MissingFontSkipsTextButDrawsTheRest) {
    RenderOptions options;
    // Neither font file exists. shoot still expects the save to succeed, so a missing font costs
    // only the text.
    options.fonts = {(folder_ / "none.ttf").string(), (folder_ / "none-bold.ttf").string()};
    const PngImage image =
        shoot({shapeItem(Shape::rect, {0, 0, 100, 100}, white), textItem("LOST", {100, 200, 600, 80}, TextAlign::left)},
              800, 480, options);
    expectPixels(image, {
                            {50, 50, white},
                        });
    EXPECT_EQ(columnsHolding(image, yellow, 0, 480).first, -1);
}

TEST_F(RenderTest, GlowAndBlurReachBeyondTheShape) {
    DrawItem glowing = shapeItem(Shape::rect, {100, 100, 100, 100}, white);
    glowing.glow = GlowFilter{Color{255, 0, 0, 255}, 1, 12, 12, 2, false};
    DrawItem blurred = shapeItem(Shape::rect, {500, 100, 100, 100}, white);
    blurred.blur = BlurFilter{16, 16};
    const PngImage image = shoot({glowing, blurred});
    expectPixels(image, {
                            {150, 150, white},
                        });
    // The square ends at x 200. Against black, 5 pixels beyond it must show red with almost no
    // green, and at 230 the halo must be gone.
    const Color halo = image.at(205, 150);
    EXPECT_GT(halo.r, 60) << describe(halo);
    EXPECT_LT(halo.g, 10) << describe(halo);
    expectPixels(image, {
                            {230, 150, black},
                        });
    EXPECT_GT(image.at(550, 150).r, 240);
    // 4 pixels past the edge at 600 the white is partly faded, and by 620 it has ended, while the
    // middle at 550 stays nearly full.
    const Color soft = image.at(604, 150);
    EXPECT_GT(soft.r, 30) << describe(soft);
    EXPECT_LT(soft.r, 240) << describe(soft);
    expectPixels(image, {
                            {620, 150, black},
                        });
}

// A lit round button: the glow rings the circle its radius gives, not the
// corners of its square picture.
TEST_F(RenderTest, InnerGlowOfAPictureFollowsItsRadius) {
    const std::string picture = (folder_ / "white.png").string();
    std::string error;
    ASSERT_TRUE(saveScreenshot({shapeItem(Shape::rect, {0, 0, 800, 480}, white)}, 16, 16, picture, error)) << error;
    DrawItem button = shapeItem(Shape::picture, {100, 100, 100, 100}, white);
    button.picture = picture;
    // On a 100-pixel square this gives a circle about (150, 150). The corner pixel (104, 104) is
    // about 65 away and stays plain white; (104, 150) is 46 away, just inside the rim, where red
    // mixed over white lowers the green.
    button.radius = 50;
    button.glow = GlowFilter{Color{255, 0, 0, 255}, 1, 12, 12, 2, true};
    const PngImage image = shoot({button});
    expectPixels(image, {{104, 104, white}, {150, 150, white}});
    const Color rim = image.at(104, 150);
    EXPECT_LT(rim.g, 200) << "the rim glows: " << describe(rim);
}

struct WriteFailure {
    const char* name;
    bool targetIsFolder;  // else its folder is missing
};

TEST_F(RenderTest, FailedWriteReportsAndLeavesNoFile) {
    const WriteFailure cases[] = {{"missing folder", false}, {"target is a folder", true}};
    for (const WriteFailure& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = c.targetIsFolder ? folder_ / "taken" : folder_ / "absent" / "shot.png";
        // The inner folder makes the target non-empty, so it cannot simply be deleted and replaced
        // by the file.
        if (c.targetIsFolder) fs::create_directories(target / "inside");
        std::string error;
        EXPECT_FALSE(saveScreenshot({shapeItem(Shape::rect, {0, 0, 10, 10}, white)}, 80, 48, target.string(), error));
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        // A plain file here would be a leftover of the failed save, such as a partly written
        // picture; the target folder itself may stay.
        for (const auto& entry : fs::directory_iterator(folder_)) {
            EXPECT_TRUE(entry.is_directory()) << "left behind: " << entry.path();
        }
        fs::remove_all(target);
    }
}

TEST_F(RenderTest, OutOfRangeSizeIsRefused) {
    std::string error;
    // A width of 0 must fail with a message and without creating the file, even though the folder
    // is writable and the list is empty.
    EXPECT_FALSE(saveScreenshot({}, 0, 480, (folder_ / "shot.png").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(folder_ / "shot.png"));
}

}  // namespace
}  // namespace tessera
