/*
 * Checks that hit masks baked into a file answer touches as the drawn pictures do. The first tests
 * write and read mask files directly, whole and damaged. The fixture tests then bake a small
 * library, point HitMask at the file and touch its looks, using `cellsDrawn` to tell a baked
 * answer from a drawn one. The last test compares the masks baked by the build with the shipped
 * pictures.
 */
#include "platform/file_text.h"
#include "platform/library.h"
#include "platform/look_geometry.h"
#include "platform/pictures/baked_hit_masks.h"
#include "platform/pictures/hit_mask.h"
#include "platform/pictures/hit_mask_baker.h"
#include "platform/pictures/svg_alpha.h"
#include "support/svg_picture_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

namespace tessera {
namespace {

namespace fs = std::filesystem;
using testing_support::kDisc;
using testing_support::TempDir;

// The same disc moved to the right half.
constexpr const char* kMovedDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <circle cx="75" cy="50" r="25" fill="#204080"/></svg>)";

std::string bytesOf(const fs::path& file) { return readFileText(file).value_or(""); }

// Binary mode keeps the bytes as given on every platform, and truncation lets the damaged cases
// reuse one path without leftovers from a longer file.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The first row sets the width, so `rows` must not be empty and no row may be longer than the
// first. '#' is an opaque cell; other characters stay clear.
OpaqueCells cellsFrom(const std::vector<std::string>& rows) {
    OpaqueCells cells(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#') cells.set(static_cast<int>(x), static_cast<int>(y));
        }
    }
    return cells;
}

TEST(BakedHitMasks, MasksReadBackAsWrittenFoundByTheirPictureAndSize) {
    TempDir dir;
    // Runs across many words and rows, at the largest side there is.
    const OpaqueCells wide = cellsFrom({std::string(70, '.') + std::string(4026, '#'), std::string(4096, '#'),
                                        std::string(70, '#') + std::string(4026, '.')});
    const std::vector<BakedHitMasks::Mask> masks = {
        {BakedHitMasks::hashOf("a"), cellsFrom({"#..#", ".##.", "...."})},
        {BakedHitMasks::hashOf("a"), cellsFrom({"####", "####"})},  // the same picture at another size
        {BakedHitMasks::hashOf("b"), cellsFrom({"."})},
        {BakedHitMasks::hashOf("c"), wide},
    };
    std::string error;
    ASSERT_TRUE(BakedHitMasks::write(dir.path() / "masks", masks, error)) << error;
    // A finished write must leave no partial file beside the real one.
    EXPECT_FALSE(fs::exists(dir.path() / "masks.part"));
    const auto baked = BakedHitMasks::read(dir.path() / "masks", error);
    ASSERT_TRUE(baked) << error;
    EXPECT_EQ(baked->find("a", 4, 3, error), masks[0].cells);
    EXPECT_EQ(baked->find("a", 4, 2, error), masks[1].cells);
    EXPECT_EQ(baked->find("b", 1, 1, error), masks[2].cells);
    // Read row after row, the opaque cells of this mask are one unbroken stretch: 4026 + 4096 + 70
    // = 8192.
    EXPECT_EQ(baked->find("c", 4096, 3, error), wide);
    EXPECT_FALSE(baked->find("a", 3, 4, error)) << "a size not baked";
    EXPECT_FALSE(baked->find("a ", 4, 3, error)) << "a picture edited since";
    // A picture or size that was not baked is an ordinary miss and sets no error; only damage
    // does, as the next test shows.
    EXPECT_TRUE(error.empty()) << error;
}

struct DamagedFile {
    const char* what;
    std::size_t keep;   // bytes of the good file kept, all if 0
    std::size_t at;     // a byte replaced, none if 0
    char with;
    const char* readError;  // empty: read, but the mask's cells are damaged
};

// A good file of one 3 x 2 mask, "#..", ".##": header 12 bytes, entry 20, runs 4.
TEST(BakedHitMasks, ADamagedFileOrMaskIsToldAndGivesNothing) {
    // Byte 0 cannot be replaced, since `at` 0 means none; the wrong kind of file is therefore made
    // at byte 2. A count of 9 would need 9 * 20 = 180 bytes of entries in a file of 36. Byte 35 is
    // the length of the last run, the two opaque cells that end the mask: 1 stops a cell short, 3
    // goes one past, and 0x80 announces a further byte that is not there.
    const DamagedFile cases[] = {
        {"empty", 1, 0, 0, "not a file of baked hit masks"},
        {"another kind of file", 0, 2, 'X', "not a file of baked hit masks"},
        {"cut inside its index", 20, 0, 0, "its index runs past its end"},
        {"a count beyond the file", 0, 8, 9, "its index runs past its end"},
        {"a mask without columns", 0, 20, 0, "lies outside it"},
        {"runs placed past the end", 0, 24, 9, "lies outside it"},
        {"runs cut short", 35, 0, 0, "lies outside it"},
        {"runs short of the cells", 0, 35, 1, ""},
        {"runs past the cells", 0, 35, 3, ""},
        {"a run's number never ends", 0, 35, static_cast<char>(0x80), ""},
    };
    TempDir dir;
    const fs::path good = dir.path() / "good";
    std::string error;
    ASSERT_TRUE(BakedHitMasks::write(good, {{BakedHitMasks::hashOf("a"), cellsFrom({"#..", ".##"})}}, error));
    const std::string bytes = bytesOf(good);
    // 12 + 20 + 4 bytes. The offsets in the table hold only for this layout, so a changed format
    // stops here instead of failing case by case.
    ASSERT_EQ(bytes.size(), 36u);
    for (const DamagedFile& c : cases) {
        // `keep` is one above the number of bytes kept, so that 0 can mean the whole file and 1 an
        // empty one: 20 leaves 19 bytes, inside the entry, and 35 leaves 34, two short of the
        // runs' end.
        std::string damaged = c.keep ? bytes.substr(0, c.keep - 1) : bytes;
        if (c.at) damaged[c.at] = c.with;
        writeBytes(dir.path() / "damaged", damaged);
        // A message from the previous case would otherwise satisfy the searches below.
        error.clear();
        const auto baked = BakedHitMasks::read(dir.path() / "damaged", error);
        // Faults in the header or index make read() refuse the file. Faults inside the runs show
        // only when find() unpacks that mask, so there the file must read and the lookup must
        // fail.
        if (*c.readError) {
            EXPECT_FALSE(baked) << c.what;
            EXPECT_NE(error.find(c.readError), std::string::npos) << c.what << ": " << error;
            continue;
        }
        ASSERT_TRUE(baked) << c.what << ": " << error;
        EXPECT_FALSE(baked->find("a", 3, 2, error)) << c.what;
        EXPECT_NE(error.find("damaged"), std::string::npos) << c.what;
    }
    error.clear();
    EXPECT_FALSE(BakedHitMasks::read(dir.path() / "missing", error));
    EXPECT_FALSE(error.empty());
}

// Touches on the fixture's pictures follow the masks it bakes.
class BakedPictures : public testing_support::SvgPictures {
protected:
    // The baked file is set for HitMask as a whole, not per library, so it would stay in force for
    // later tests after this fixture's files are gone.
    ~BakedPictures() override { HitMask::useBaked({}); }

    fs::path path(const std::string& relative) const { return assets() / relative; }
    // Bakes every picture of the library and puts the file to use, in that order, so that no touch
    // meets an unfinished file. A failed ASSERT leaves only this helper; the calling test runs on.
    void bake(const Library& library) const {
        std::vector<std::string> skipped;
        std::string error;
        ASSERT_TRUE(BakedHitMasks::write(path("masks"), bakeHitMasks(library, skipped), error)) << error;
        EXPECT_TRUE(skipped.empty());
        HitMask::useBaked(path("masks"));
    }
};

constexpr const char* kDiscLooks = R"({"shape": "picture", "picture": "art/disc.svg", "box": [0, 0, 100, 100]},
                                      {"shape": "picture", "picture": "art/disc.svg", "box": [200, 0, 50, 50],
                                       "hitMargin": 10})";

// Touches every 4.7 units over the looks' boxes and margins, as their masks
// answer them; none falls on the disc's very edge, where a window drawn alone
// may smooth a pixel across the line.
std::vector<bool> touchesOn(const LibraryLoad& loaded) {
    std::vector<bool> hits;
    for (const Look& look : loaded.library.find("Plant")->looks) {
        // The grid is the same for each look and spans both boxes, including the second one's
        // margin, which reaches from 190 to 260 across and from -10 to 60 down. Each look is thus
        // also touched well outside its own box.
        for (double y = -14.3; y <= 115; y += 4.7) {
            for (double x = -14.3; x <= 265; x += 4.7) hits.push_back(lookContains(look, 1, {x, y}));
        }
    }
    return hits;
}

TEST_F(BakedPictures, ABakedMaskAnswersTouchesAsDrawingItDoesWithoutDrawing) {
    write("art/disc.svg", kDisc);
    // No baked file is in use yet, so these answers come from drawing and serve as the reference.
    const std::vector<bool> drawn = touchesOn(load(kDiscLooks));
    // Both answers must occur, or masks that are all clear or all opaque could pass the
    // comparison.
    ASSERT_NE(std::count(drawn.begin(), drawn.end(), true), 0);
    ASSERT_NE(std::count(drawn.begin(), drawn.end(), false), 0);
    // A fresh load starts with masks that have drawn nothing, which the zero counts at the end
    // rely on.
    const LibraryLoad loaded = load(kDiscLooks);
    bake(loaded.library);
    EXPECT_EQ(touchesOn(loaded), drawn);
    for (const Look& look : loaded.library.find("Plant")->looks) EXPECT_EQ(look.hitMask->cellsDrawn(), 0u);
}

TEST_F(BakedPictures, APictureEditedSinceItWasBakedIsDrawnAtTheTouch) {
    write("art/disc.svg", kDisc);
    const LibraryLoad before = load(kDiscLooks);
    bake(before.library);
    write("art/disc.svg", kMovedDisc);
    // Loaded again after the edit. The baked file is still in use, but masks are found by a hash
    // of the picture's bytes, so the new bytes miss and the touch draws. The moved disc covers 50
    // to 100 across at its middle row: 30 is now clear and 80 opaque.
    const LibraryLoad after = load(kDiscLooks);
    const Look& disc = after.library.find("Plant")->looks[0];
    EXPECT_FALSE(lookContains(disc, 1, {30, 50})) << "the baked disc stood here";
    EXPECT_TRUE(lookContains(disc, 1, {80, 50}));
    EXPECT_GT(disc.hitMask->cellsDrawn(), 0u);
}

TEST_F(BakedPictures, ADamagedFileIsToldOnceAndPicturesAreDrawnInstead) {
    write("art/disc.svg", kDisc);
    write("masks", "not masks at all");
    HitMask::useBaked(path("masks"));
    const LibraryLoad loaded = load(kDiscLooks);
    const Look& disc = loaded.library.find("Plant")->looks[0];
    const Look& small = loaded.library.find("Plant")->looks[1];
    // Capturing starts after useBaked() and the load, so the message must come from the touches
    // themselves.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(lookContains(disc, 1, {50, 50}));
    EXPECT_FALSE(lookContains(disc, 1, {5, 5}));
    EXPECT_TRUE(lookContains(small, 1, {225, 25}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("baked hit masks " + path("masks").string() + ": not a file of baked hit masks"),
              std::string::npos)
        << said;
    // Searches from the end of the first line on, so a second message would be found. Two looks
    // are touched, which shows that it is told once for the file and not once per mask.
    EXPECT_EQ(said.find("baked hit masks", said.find('\n')), std::string::npos) << "told once: " << said;
    EXPECT_GT(disc.hitMask->cellsDrawn(), 0u);
}

// The point of baking: each shipped picture's mask, as the build baked it,
// answers like the picture drawn at the touch, but on the very edge, where a
// window drawn alone may smooth a pixel across the line.
TEST(ShippedPictures, TheBuildsBakedMasksAnswerAsThePicturesDrawnAtTheTouch) {
    const LibraryLoad shipped = loadLibrary(TESSERA_SOURCE_ASSETS);
    ASSERT_TRUE(shipped.ok());
    std::string error;
    const auto baked = BakedHitMasks::read(TESSERA_HIT_MASKS, error);
    ASSERT_TRUE(baked) << TESSERA_HIT_MASKS << ": " << error;

    std::set<std::tuple<std::string, int, int>> checked;
    for (const auto& [name, symbol] : shipped.library.symbols()) {
        for (const Look& look : symbol.looks) {
            if (!look.hitMask) continue;
            const HitMask& mask = *look.hitMask;
            // Looks often share a picture; each file is compared once per size, as every size has
            // a mask of its own.
            if (!checked.emplace(mask.file(), mask.columns(), mask.rows()).second) continue;
            const auto cells = baked->find(bytesOf(mask.file()), mask.columns(), mask.rows(), error);
            ASSERT_TRUE(cells) << mask.file() << " at " << mask.columns() << "x" << mask.rows() << " was not baked "
                               << error;
            // Whether one of the four neighbours differs from the cell. Clamping makes a cell at
            // the mask's border compare with itself on the outer side, so the border alone does
            // not count as an edge.
            const auto onEdge = [&](int x, int y) {
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int nx = std::clamp(x + dx, 0, mask.columns() - 1);
                    const int ny = std::clamp(y + dy, 0, mask.rows() - 1);
                    if (cells->at(nx, ny) != cells->at(x, y)) return true;
                }
                return false;
            };
            // 25 cells per mask, spread evenly. The fractions stay below 1, so the indices stay
            // inside: with 10 columns, 0.9 gives column 9, and with a single column all give 0.
            for (const double fy : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                for (const double fx : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                    const int x = static_cast<int>(fx * mask.columns());
                    const int y = static_cast<int>(fy * mask.rows());
                    // Draws a window of one cell, as small as a touch can need, so `alpha` holds
                    // the single value read below.
                    const auto drawn = rasteriseSvgAlpha(mask.file(), mask.columns(), mask.rows(), {x, y, 1, 1});
                    ASSERT_TRUE(drawn) << mask.file();
                    const bool opaque = drawn->alpha.front() >= HitMask::kOpaqueEnough;
                    // A mismatch is recorded without stopping, so one run lists all the cells that
                    // differ.
                    if (opaque != cells->at(x, y) && !onEdge(x, y)) {
                        ADD_FAILURE() << mask.file() << " at " << mask.columns() << "x" << mask.rows() << ": cell " << x
                                      << "," << y << " is " << (opaque ? "opaque" : "clear") << " when drawn";
                    }
                }
            }
        }
    }
    // Without this the test would pass if the loops had found no masks to compare.
    EXPECT_GT(checked.size(), 100u) << "the library's pictures were found";
}

}  // namespace
}  // namespace tessera
