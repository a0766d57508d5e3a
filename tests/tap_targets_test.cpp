#include "mechanics/item_catalogue.h"
#include "platform/look_geometry.h"
#include "platform/stage.h"
#include "support/first_room_game.h"
#include "support/scripted_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

// A clip a finger can use: it listens for touches, is shown, takes input, and
// a tap at its centre reaches it (so nothing lies over it there).
struct TapTarget {
    const Clip* clip;
    std::string path;
};

std::string pathOf(const Clip& clip) {
    std::string path;
    for (const Clip* at = &clip; at && at->parent(); at = at->parent()) {
        path = at->name() + (path.empty() ? "" : "." + path);
    }
    return path;
}

bool answersTouch(const Clip& clip) { return clip.hasListeners(TouchType::press) || clip.hasListeners(TouchType::tap); }

void collect(const HeadlessDriver& driver, const Clip& clip, std::vector<TapTarget>& into) {
    if (!clip.shown()) return;
    if (answersTouch(clip) && clip.takesInput() && driver.reachable(clip)) into.push_back({&clip, pathOf(clip)});
    for (const ClipPtr& child : clip.children()) collect(driver, *child, into);
}

std::vector<TapTarget> liveTargets(const HeadlessDriver& driver) {
    std::vector<TapTarget> found;
    collect(driver, *driver.root(), found);
    return found;
}

// The first point where the drawn shapes of two targets meet, if any.
std::optional<Point> overlap(const TapTarget& a, const TapTarget& b) {
    if (a.clip->isAncestorOf(*b.clip) || b.clip->isAncestorOf(*a.clip)) return std::nullopt;
    const Rect ra = a.clip->stageBounds();
    const Rect rb = b.clip->stageBounds();
    const double left = std::max(ra.x, rb.x), right = std::min(ra.right(), rb.right());
    const double top = std::max(ra.y, rb.y), bottom = std::min(ra.bottom(), rb.bottom());
    for (double y = top + 0.5; y < bottom; y += 2) {
        for (double x = left + 0.5; x < right; x += 2) {
            if (clipCovers(*a.clip, {x, y}) && clipCovers(*b.clip, {x, y})) return Point{x, y};
        }
    }
    return std::nullopt;
}

bool intersects(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Each fault once, however many states show it: with the first state it was seen in.
class Faults {
public:
    void add(const std::string& fault, const std::string& state) { faults_.try_emplace(fault, state); }
    void report() const {
        for (const auto& [fault, state] : faults_) ADD_FAILURE() << state << ": " << fault;
    }

private:
    std::map<std::string, std::string> faults_;
};

// No two live targets share a point of their drawn shapes.
void findOverlaps(const std::vector<TapTarget>& targets, Faults& faults, const std::string& state) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            if (const auto at = overlap(targets[i], targets[j])) {
                std::ostringstream fault;
                fault << targets[i].path << " and " << targets[j].path << " overlap at (" << at->x << ", " << at->y
                      << ")";
                faults.add(fault.str(), state);
            }
        }
    }
}

class TapTargets : public testing::FirstRoomGame {
protected:
    std::vector<TapTarget> live() const { return liveTargets(driver); }

    // Every live target is hit where it is drawn, at its centre, and no two
    // live targets share a point of their drawn shapes.
    void expectTargetsApart(const std::string& state) const {
        Faults faults;
        findOverlaps(live(), faults, state);
        faults.report();
    }

    void expectLive(const std::vector<std::string>& paths, const std::string& state) const {
        const std::vector<TapTarget> targets = live();
        for (const std::string& path : paths) {
            const bool there = std::ranges::any_of(targets, [&](const TapTarget& t) { return t.path == path; });
            EXPECT_TRUE(there) << state << ": " << path << " cannot be tapped at its centre";
        }
    }

    void reopenRoom() {
        tapOrFail("Right_btn");
        tapOrFail("Left_btn");
    }
    void open(const std::string& hotspot) {
        tapOrFail("room.dor." + hotspot);
        driver.wait(20);
    }
    void back() {
        tapOrFail("room.Down_btn");
        driver.wait(20);
    }

    // Every close-up in the library, standing where room 1's first one does
    // once opened, and the back button beside it.
    struct CloseUps {
        Matrix toStage;
        Rect button;
        std::vector<std::pair<std::string, const Symbol*>> symbols;
    };
    CloseUps everyCloseUp() {
        open("m1");
        const Clip* closeup = driver.find("room.dor.m1.closeup");
        const Clip* button = driver.find("room.Down_btn");
        if (!closeup || !button) {
            ADD_FAILURE() << "room 1's first close-up does not open";
            return {};
        }
        CloseUps found{closeup->stageMatrix(), button->stageBounds(), {}};
        const Symbol& shown = closeup->symbol();
        for (const auto& [name, symbol] : testing::shippedLibrary().symbols()) {
            if (symbol.width == shown.width && symbol.height == shown.height) found.symbols.emplace_back(name, &symbol);
        }
        return found;
    }
};

const std::vector<std::string> roomOneHotspots = {"m1", "m2", "m3",  "m4",  "m5",  "m6", "m7",
                                                  "m8", "m9", "m10", "m11", "m12", "m13"};

TEST_F(TapTargets, RoomOneAtTheStartHasEveryPlaceAndPickupApart) {
    std::vector<std::string> wanted = {"room.dor.sk", "room.dor.sk1", "Right_btn"};
    for (const std::string& hotspot : roomOneHotspots) wanted.push_back("room.dor." + hotspot);
    expectLive(wanted, "room 1 at the start");
    expectTargetsApart("room 1 at the start");
}

TEST_F(TapTargets, RoomOneOnceItsPlacesAreDoneShowsWhatTheyOffer) {
    main().myVar.stick_hitted = true;
    main().myVar.key_hitted = true;
    reopenRoom();
    expectLive({"room.dor.m10.pic.pt1", "room.dor.m8.pic.w1"}, "room 1 done");
    expectTargetsApart("room 1 done");
}

// Each close-up as first opened: its target, and the back button clear of it.
TEST_F(TapTargets, RoomOnesCloseUpsKeepTheirTargetsClearOfTheBackButton) {
    for (const std::string& hotspot : roomOneHotspots) {
        open(hotspot);
        const std::string at = "room.dor." + hotspot + ".closeup.";
        if (hotspot == "m13") expectLive({at + "pt1", at + "pt2"}, hotspot);
        else expectLive({at + "w1"}, hotspot);
        expectLive({"room.Down_btn"}, hotspot);
        expectTargetsApart(hotspot + " opened");
        back();
    }
}

TEST_F(TapTargets, RoomOnesSolvedCloseUpsOfferTheirPickupsApart) {
    auto& record = main().myVar;
    record.hammer_hitted = record.span_hitted = record.roll_hitted = record.speaker_hitted = true;
    record.mike_seen = record.mike_used = true;
    reopenRoom();
    const std::vector<std::pair<std::string, std::vector<std::string>>> solved = {
        {"m1", {"pt1"}}, {"m6", {"pt1", "pt2", "pt3", "pt4"}}, {"m7", {"sk"}}, {"m11", {"sk"}}, {"m12", {"sk"}},
    };
    for (const auto& [hotspot, pickups] : solved) {
        open(hotspot);
        std::vector<std::string> paths;
        for (const std::string& pickup : pickups) paths.push_back("room.dor." + hotspot + ".closeup." + pickup);
        expectLive(paths, hotspot + " solved");
        expectTargetsApart(hotspot + " solved");
        back();
    }
}

TEST_F(TapTargets, RoomOnesDialsStandApart) {
    main().myVar.mike_seen = true;
    open("m11");
    tapOrFail("room.dor.m11.closeup.w1");
    expectLive({"room.dor.m11.closeup.d1", "room.dor.m11.closeup.d2", "room.dor.m11.closeup.d3",
                "room.dor.m11.closeup.d4", "room.Down_btn"},
               "dials");
    expectTargetsApart("dials");
}

// Rooms 2 to 6 as first walked into: every place of the room and what lies
// about in it can be tapped at its centre, each apart from the others.
TEST_F(TapTargets, EveryOtherRoomHasItsPlacesApart) {
    for (int room = 2; room <= 6; ++room) {
        tapOrFail("Right_btn");
        std::vector<std::string> places = {"Right_btn", "Left_btn"};
        if (room == 6) places.pop_back(), places.front() = "Left_btn";
        for (const ClipPtr& child : driver.find("room.dor")->children()) {
            const bool place = child->name().starts_with("m") || child->name().starts_with("sk");
            if (place && child->takesInput() && child->shown()) places.push_back("room.dor." + child->name());
        }
        expectLive(places, "room " + std::to_string(room));
        expectTargetsApart("room " + std::to_string(room));
    }
}

// The examine panel's pages in each state that arms a target or a pickup:
// each is hit at its centre, apart from the others, from the close button and
// from the bar, which stays usable beside the panel.
TEST_F(TapTargets, ExaminePanelPagesKeepTheirTargetsApart) {
    MyVar& record = main().myVar;
    for (const int held : {item::joinedPaper, item::box, item::cutter, item::letter, item::magnetDust}) {
        main().inventory.subtakeInv(held);
        driver.wait(2000);
    }
    record.any_paper_hitted = true;
    struct PageState {
        std::string name;
        int item;
        bool* flag;
        std::vector<std::string> targets;
    };
    const std::vector<PageState> states = {
        {"paper pieces", item::joinedPaper, nullptr, {"w1"}},
        {"joined sheet",
         item::joinedPaper,
         &record.flag(FlagSeries::paperHitted, 4),
         {"c1.w1", "c2.w1", "c3.w1", "c4.w1"}},
        {"box", item::box, nullptr, {"w1"}},
        {"open box", item::box, &record.box_clicked, {"sk"}},
        {"cutter", item::cutter, nullptr, {"w1"}},
        {"letter", item::letter, nullptr, {"w1"}},
        {"opened letter", item::letter, &record.scissor_hitted, {"sk"}},
        {"magnet dust", item::magnetDust, nullptr, {"w4"}},
        {"sheet on the dust", item::magnetDust, &record.whitpap_hitted, {"w2"}},
        {"brushed sheet", item::magnetDust, &record.brush_hitted, {"w3"}},
        {"shape views", item::magnetDust, &record.mag_clicked, {"ww"}},
    };
    for (const PageState& state : states) {
        if (state.flag) *state.flag = true;
        const std::string icon = "pannals.content.md" + std::to_string(state.item);
        tapOrFail(icon);
        driver.wait(20);
        std::vector<std::string> wanted = {"panel.btn", icon};
        for (const std::string& target : state.targets) wanted.push_back("panel.page." + target);
        expectLive(wanted, state.name);
        expectTargetsApart(state.name);
        tapOrFail("panel.btn");
        driver.wait(20);
    }
}

// Nothing a solve animation moves passes under the back button, on any frame:
// the close-ups of every room, read from the library, stand where room 1's does.
TEST_F(TapTargets, NoRoomsSolveAnimationPassesUnderTheBackButton) {
    const CloseUps closeups = everyCloseUp();
    for (const auto& [name, symbol] : closeups.symbols) {
        for (const Look& look : symbol->looks) {
            if (!look.motion) continue;
            for (int frame = look.frames.first; frame <= look.frames.last; ++frame) {
                const Rect moved = closeups.toStage.mapRect(lookBounds(look, frame));
                if (intersects(moved, closeups.button)) {
                    ADD_FAILURE() << name << ": a moving look passes under the back button on frame " << frame;
                    break;
                }
            }
        }
    }
}

// A look a close-up draws on one of its frames, where it lands on the stage.
struct PlacedLook {
    const Look* look;
    int frame;
    Matrix toStage;
    std::string path;
};

// Every look a symbol can show on `frame`, its children's on any of theirs.
void placedLooks(const Symbol& symbol, int frame, const Matrix& toStage, const std::string& path,
                 std::vector<PlacedLook>& out) {
    for (const Look& look : symbol.looks) {
        if (look.frames.contains(frame) && !look.tapArea) out.push_back({&look, frame, toStage, path});
    }
    for (const ChildPlacement& placement : symbol.children) {
        const Symbol* child = testing::shippedLibrary().find(placement.symbol);
        if (!child || !placement.visible || !placement.frames.contains(frame)) continue;
        const Matrix below = toStage * placementMatrix(placement, *child);
        for (int own = 1; own <= child->frameCount; ++own)
            placedLooks(*child, own, below, path + "." + placement.name, out);
    }
}

// A point of the button's rectangle where the look is drawn, if any.
std::optional<Point> drawnWithin(const PlacedLook& placed, const Rect& button) {
    if (lookAlpha(*placed.look, placed.frame) <= 0 || !placed.toStage.invertible()) return std::nullopt;
    const Rect bounds = placed.toStage.mapRect(lookBounds(*placed.look, placed.frame));
    if (!intersects(bounds, button)) return std::nullopt;
    const Matrix toLook = placed.toStage.inverted();
    for (double y = button.y + 1; y < button.bottom(); y += 2) {
        for (double x = button.x + 1; x < button.right(); x += 2) {
            if (lookContains(*placed.look, placed.frame, toLook.apply({x, y}))) return Point{x, y};
        }
    }
    return std::nullopt;
}

// How far from the back button a close-up's drawn parts keep, so that none
// seems to touch it.
constexpr double buttonMargin = 6;

// Nothing a close-up draws, on any frame, lies under the back button or within
// a small margin of it: only its backdrop, the picture as large as the whole
// close-up, runs behind it.
TEST_F(TapTargets, NoCloseUpDrawsAnythingUnderTheBackButton) {
    const CloseUps closeups = everyCloseUp();
    const Rect clearance{closeups.button.x - buttonMargin, closeups.button.y - buttonMargin,
                         closeups.button.w + 2 * buttonMargin, closeups.button.h + buttonMargin};
    for (const auto& [name, symbol] : closeups.symbols) {
        const Rect whole{0, 0, symbol->width, symbol->height};
        std::set<std::string> faults;
        for (int frame = 1; frame <= symbol->frameCount; ++frame) {
            std::vector<PlacedLook> looks;
            placedLooks(*symbol, frame, closeups.toStage, name, looks);
            for (const PlacedLook& placed : looks) {
                if (placed.path == name && placed.look->box == whole) continue;
                if (const auto at = drawnWithin(placed, clearance)) {
                    std::ostringstream fault;
                    fault << placed.path << ": " << (placed.look->picture.empty() ? "a look" : placed.look->picture)
                          << " at (" << at->x << ", " << at->y << ")";
                    if (faults.insert(fault.str()).second) ADD_FAILURE() << fault.str() << " from frame " << frame;
                }
            }
        }
    }
}

// The shared lock face's four screws, as parts of its 400 x 240 picture: the
// centre and the points half-way to the rim of each.
std::vector<Point> lockFaceScrewPoints(const Rect& face) {
    constexpr double picture[] = {400, 240};
    constexpr double radius = 6;
    std::vector<Point> points;
    for (const double x : {32.0, 368.0}) {
        for (const double y : {32.0, 208.0}) {
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {-0.5, 0.0}, {0.5, 0.0}, {0.0, -0.5}, {0.0, 0.5}}) {
                points.push_back({face.x + (x + dx * radius) * face.w / picture[0],
                                  face.y + (y + dy * radius) * face.h / picture[1]});
            }
        }
    }
    return points;
}

// What stands on a lock face leaves its screws in view: a dial or a button
// over a corner reads as put on top of the lock instead of set into it.
TEST_F(TapTargets, NothingOnALockFaceCoversItsScrews) {
    const CloseUps closeups = everyCloseUp();
    for (const auto& [name, symbol] : closeups.symbols) {
        for (const Look& face : symbol->looks) {
            if (face.picture != "art/shared/lock-face.svg") continue;
            std::set<std::string> faults;
            for (int frame = face.frames.first; frame <= face.frames.last && frame <= symbol->frameCount; ++frame) {
                std::vector<PlacedLook> looks;
                placedLooks(*symbol, frame, Matrix{}, name, looks);
                for (const PlacedLook& placed : looks) {
                    if (placed.path == name || lookAlpha(*placed.look, placed.frame) <= 0) continue;
                    if (!placed.toStage.invertible()) continue;
                    const Matrix toLook = placed.toStage.inverted();
                    for (const Point& screw : lockFaceScrewPoints(face.box)) {
                        if (!lookContains(*placed.look, placed.frame, toLook.apply(screw))) continue;
                        if (faults.insert(placed.path).second)
                            ADD_FAILURE() << placed.path << " covers a screw of " << name << "'s lock face at ("
                                          << screw.x << ", " << screw.y << ") on frame " << frame;
                    }
                }
            }
        }
    }
}

// Where an item goes in a close-up is shown, never written: a label on the
// target would name the answer before the player finds it.
TEST_F(TapTargets, NoCloseUpsItemTargetCarriesALabel) {
    open("m1");
    const Symbol& shown = driver.find("room.dor.m1.closeup")->symbol();
    const Library& library = testing::shippedLibrary();
    for (const auto& [name, symbol] : library.symbols()) {
        if (symbol.width != shown.width || symbol.height != shown.height) continue;
        for (const ChildPlacement& child : symbol.children) {
            if (!child.name.starts_with("w")) continue;
            const Symbol* target = library.find(child.symbol);
            ASSERT_NE(target, nullptr) << name << "." << child.name;
            for (const Look& look : target->looks) {
                const bool words = look.shape == Shape::text && std::ranges::any_of(look.text, [](char c) {
                                       return std::isalpha(static_cast<unsigned char>(c)) != 0;
                                   });
                EXPECT_FALSE(words) << name << "." << child.name << " (" << child.symbol << ") is labelled \""
                                    << look.text << "\"";
            }
        }
    }
}

// The close-up open now, if any, and the examine panel's page when it is open.
std::vector<const Clip*> openViews(const HeadlessDriver& driver) {
    std::vector<const Clip*> views;
    if (const Clip* room = driver.find("room.dor")) {
        for (const ClipPtr& place : room->children()) {
            const Clip* closeup = driver.find("room.dor." + place->name() + ".closeup");
            if (closeup && closeup->shown()) views.push_back(closeup);
        }
    }
    const Clip* panel = driver.find("panel");
    const Clip* page = driver.find("panel.page");
    if (panel && page && panel->currentFrame() > 1 && page->shown()) views.push_back(page);
    return views;
}

// A screen laid over the whole game (the in-game menu) hides what lies under
// it on purpose.
bool onAScreenOverTheGame(const HeadlessDriver& driver, const Clip& clip) {
    const Clip* top = &clip;
    while (top->parent() && top->parent()->parent()) top = top->parent();
    const Rect r = top->stageBounds();
    const Stage& stage = driver.runtime().stage();
    return r.x <= 0 && r.y <= 0 && r.right() >= stage.width() && r.bottom() >= stage.height();
}

// Every control of the view that takes a touch now is hit at its centre,
// unless a screen over the whole game hides it.
void findCoveredControls(const HeadlessDriver& driver, const Clip& clip, Faults& faults, const std::string& state) {
    if (!clip.shown()) return;
    if (answersTouch(clip) && clip.takesInput() && !driver.reachable(clip)) {
        Point at;
        std::string whyNot;
        const Clip* over = driver.touchPointOf(clip, at, whyNot) ? driver.runtime().stage().targetAt(at) : nullptr;
        if (!over) faults.add(pathOf(clip) + " is not hit at its centre " + whyNot, state);
        else if (!onAScreenOverTheGame(driver, *over)) faults.add(pathOf(*over) + " lies over " + pathOf(clip), state);
    }
    for (const ClipPtr& child : clip.children()) findCoveredControls(driver, *child, faults, state);
}

// Nothing of the close-up passes under the back button.
void findClipsUnderTheButton(const Clip& clip, const Rect& button, Faults& faults, const std::string& state) {
    for (const ClipPtr& child : clip.children()) {
        if (!child->shown()) continue;
        if (intersects(child->stageBounds(), button))
            faults.add(pathOf(*child) + " passes under the back button", state);
        else findClipsUnderTheButton(*child, button, faults, state);
    }
}

// The view on top (the panel's page over a close-up, a close-up over its
// room) is checked; the back button must stay clear of a close-up.
void checkTargets(const HeadlessDriver& driver, Faults& faults, const std::string& state) {
    findOverlaps(liveTargets(driver), faults, state);
    const std::vector<const Clip*> views = openViews(driver);
    if (views.empty()) {
        if (const Clip* room = driver.find("room.dor")) findCoveredControls(driver, *room, faults, state);
        return;
    }
    findCoveredControls(driver, *views.back(), faults, state);
    const Clip* back = driver.find("room.Down_btn");
    if (views.back()->name() == "closeup" && back && back->shown()) {
        if (back->takesInput()) findCoveredControls(driver, *back, faults, state);
        findClipsUnderTheButton(*views.back(), back->stageBounds(), faults, state);
    }
}

const std::filesystem::path gameScripts = std::filesystem::path(TESSERA_SOURCE_DIR) / "tests/game";

// The scripts that walk the rooms and the panel: the whole game, and each
// room's and page's own, which take the wrong turns too.
std::vector<std::string> walkingScripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(gameScripts)) {
        const std::string name = entry.path().filename().string();
        const bool walks = name.starts_with("room") || name.starts_with("panel") || name == "walkthrough.play";
        if (walks && name.ends_with(".play")) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

class TapTargetsAlong : public ::testing::TestWithParam<std::string> {};

// After every line of the script, whatever close-up or panel page it has
// open: each control there is hit at its centre, the back button stays
// clear, and no two live targets anywhere overlap.
TEST_P(TapTargetsAlong, EveryStateKeepsItsTargetsApartAndHittable) {
    testing::ScriptedGame game;
    game.stepWaits(50);
    Faults faults;
    std::string error;
    const bool played = game.play((gameScripts / GetParam()).string(),
                                  [&](const ScriptLine& line) {
                                      checkTargets(game.driver(), faults,
                                                   GetParam() + ":" + std::to_string(line.number) + " " + line.text);
                                  },
                                  error);
    EXPECT_TRUE(played) << error;
    faults.report();
}

INSTANTIATE_TEST_SUITE_P(Scripts, TapTargetsAlong, ::testing::ValuesIn(walkingScripts()), [](const auto& info) {
    std::string name = info.param.substr(0, info.param.size() - 5);
    std::ranges::replace_if(
        name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
});

}  // namespace
}  // namespace tessera
