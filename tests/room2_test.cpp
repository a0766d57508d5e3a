#include "rooms/room2/room2.h"
#include "rooms/closeup/dial_lock.h"
#include "rooms/room2/television.h"
#include "support/art_reading.h"
#include "support/clue_docs.h"
#include "support/room_rows_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tessera {
namespace {

using testing::symbolOf;

TEST(Room2Rows, EveryRowBindsAgainstTheRecordAndTheCatalogue) { testing::expectRowsBind(room2()); }

TEST(Room2Rows, EveryHotspotPictureAndScrewHasItsRow) { testing::expectEveryHotspotHasItsRows(room2()); }

TEST(Room2Rows, ArtHoldsWhatEachRowNames) { testing::expectArtHoldsRows(room2().closeups); }

TEST(Room2Rows, SolveAnimationsMove) { testing::expectSolveAnimationsMove(room2().closeups); }

template <class Kind>
const CloseupEntry& entryOf() {
    return testing::entryOf<Kind>(room2());
}

Point centreOf(const ChildPlacement& child) {
    const Symbol& shown = symbolOf(child.symbol);
    return {child.x + child.width.value_or(shown.width) / 2, child.y + child.height.value_or(shown.height) / 2};
}

// The rows name by number the frames that the art labels.
TEST(Room2Rows, FramesAgreeWithTheArtsLabels) {
    struct Labelled {
        std::string_view symbol;
        std::string_view label;
        int frame;
    };
    for (const Labelled& l :
         {Labelled{"Symbol37_419", "s1", 5}, Labelled{"Symbol37_419", "s2", 26}, Labelled{"Symbol30_401", "s1", 5},
          Labelled{"ghfhfgh_406", "s1", 25}, Labelled{"ghgjhgj_402", "s1", 25}, Labelled{"jhgjghj_404", "s1", 25},
          Labelled{"ghjhgjh_405", "s1", 25}}) {
        SCOPED_TRACE(std::string(l.symbol) + " " + std::string(l.label));
        EXPECT_EQ(symbolOf(l.symbol).frameOfLabel(l.label), l.frame);
        const CloseupRow& row = testing::entryIn(room2(), l.symbol).row();
        const bool named = (row.frames.solveStart && row.frames.solveStart->number() == l.frame) ||
                           (row.frames.solved && row.frames.solved->number() == l.frame);
        EXPECT_TRUE(named);
    }
}

// Centred on their mean and scaled to a mean distance of 1, so that a layout
// drawn larger or elsewhere compares equal.
std::vector<Point> normalised(std::vector<Point> points) {
    Point mean{0, 0};
    for (const Point& p : points) mean = {mean.x + p.x / points.size(), mean.y + p.y / points.size()};
    double spread = 0;
    for (const Point& p : points) spread += std::hypot(p.x - mean.x, p.y - mean.y) / points.size();
    for (Point& p : points) p = {(p.x - mean.x) / spread, (p.y - mean.y) / spread};
    return points;
}

// The television's last frame shows room 6's five buttons where room 6 draws
// them, each with its number: the order of the puzzle.
TEST(Room2Art, TheTelevisionsClueShowsTheFiveButtonsAsDocumented) {
    const CloseupEntry& tv = entryOf<Television>();
    const Symbol& art = symbolOf(tv);
    const int clueFrame = art.frameCount;
    EXPECT_EQ(tv.row().shows, &MyVarFields::tv_seen);
    EXPECT_EQ(art.frameOfLabel("s2"), clueFrame);
    std::vector<Point> dots;
    for (int k = 1; k <= 5; ++k) {
        const ChildPlacement& dot = testing::childNamed(art, "n" + std::to_string(k));
        dots.push_back(centreOf(dot));
        const auto number = std::ranges::find(symbolOf(dot.symbol).looks, Shape::text, &Look::shape);
        ASSERT_NE(number, symbolOf(dot.symbol).looks.end());
        EXPECT_EQ(number->text, std::to_string(k));
    }
    const std::vector<Point> documented = normalised(testing::documentedButtons());
    const std::vector<Point> shown = normalised(dots);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_NEAR(shown[k].x, documented[k].x, 0.02) << "d" << k + 1;
        EXPECT_NEAR(shown[k].y, documented[k].y, 0.02) << "d" << k + 1;
    }
}

// What a look draws, as far as a player tells shapes apart.
std::string shapeOf(const Look& look) {
    if (look.shape == Shape::ellipse) return "circle";
    if (look.shape == Shape::rect) return "square";
    if (look.shape == Shape::polygon && look.points.size() == 3) return "triangle";
    if (look.shape == Shape::polygon && look.points.size() == 10) return "star";
    return "other";
}

// The shape picture drawn on `frame` (alone there, when `ownFrameOnly`): both
// sides draw the shapes with the same pictures, named after the shape.
std::string shapeOn(const Symbol& symbol, int frame, bool ownFrameOnly) {
    std::string found;
    for (const Look& look : symbol.looks) {
        const bool onFrame =
            ownFrameOnly ? look.frames.first == frame && look.frames.last == frame : look.frames.contains(frame);
        if (!onFrame || !look.picture.starts_with("art/shared/shape-")) continue;
        EXPECT_TRUE(found.empty()) << symbol.name << " frame " << frame << " draws more than one shape";
        found = look.picture;
    }
    return found;
}

// The shapes dial shows, on the frames the combination needs, the shapes the
// examine panel's views show for dials 1, 2 and 3, in the same pictures; each
// view carries the pips that the lock shows under its dial. The dial's first
// frame is a shape none of them shows.
TEST(Room2Art, TheShapesDialsShowThePanelsShapes) {
    const CloseupEntry& lock = entryOf<DialLock>();
    const std::vector<int>& targets = lock.paramsOf<DialLock>()->dials.targets;
    ASSERT_EQ(targets, (std::vector<int>{3, 2, 4}));
    const Symbol& panelPage = symbolOf("Symbol92_278");
    const int firstView = *panelPage.frameOfLabel("s2");
    std::vector<std::string> views;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const ChildPlacement& placed = testing::childNamed(symbolOf(lock), "d" + std::to_string(k + 1));
        const Symbol& dial = symbolOf(placed.symbol);
        const int viewFrame = firstView + static_cast<int>(k);
        const std::string view = shapeOn(panelPage, viewFrame, true);
        EXPECT_EQ(shapeOn(dial, targets[k], false), view) << "dial " << k + 1;
        const std::string pips = "art/shared/pips-" + std::to_string(k + 1) + ".svg";
        EXPECT_EQ(testing::pipsIn(panelPage, viewFrame, 0, panelPage.width), pips) << "view of dial " << k + 1;
        EXPECT_EQ(testing::pipsIn(symbolOf(lock), 2, placed.x, placed.x + dial.width), pips) << "under dial " << k + 1;
        views.push_back(view);
    }
    EXPECT_EQ(views[0], "art/shared/shape-triangle.svg");
    EXPECT_EQ(views[1], "art/shared/shape-square.svg");
    EXPECT_EQ(views[2], "art/shared/shape-star.svg");
    const Symbol& dial = symbolOf(testing::childNamed(symbolOf(lock), "d1").symbol);
    EXPECT_EQ(dial.frameCount, 4);
    EXPECT_FALSE(shapeOn(dial, 1, false).empty());
    EXPECT_EQ(std::ranges::count(views, shapeOn(dial, 1, false)), 0);
}

// The grid's cells tell marker, empty and left-behind apart, by shape, colour or picture.
TEST(Room2Art, GridCellsDrawTheirThreeStatesApart) {
    const Symbol& cell = symbolOf(testing::childNamed(symbolOf(entryOf<Television>()), "m1").symbol);
    const auto drawn = [&](int frame) {
        std::vector<std::string> parts;
        for (const Look& look : cell.looks) {
            if (look.frames.contains(frame))
                parts.push_back(shapeOf(look) + look.picture + std::to_string(look.fill.r) +
                                std::to_string(look.fill.g));
        }
        return parts;
    };
    EXPECT_NE(drawn(PathGrid::markerFrame), drawn(PathGrid::emptyFrame));
    EXPECT_NE(drawn(PathGrid::leftBehindFrame), drawn(PathGrid::emptyFrame));
    EXPECT_NE(drawn(PathGrid::leftBehindFrame), drawn(PathGrid::markerFrame));
}

}  // namespace
}  // namespace tessera
