/*
 * Runs the pages of the examine panel and keeps the joined-paper icon in the inventory bar in step
 * with them. The flags in MyVar are the lasting record: frame scripts read them on entry and jump
 * to the matching frame, while taps set them and then move the clip. Pages with their own steps
 * have a clip class; the others are rows handed to the close-up template. The bar reaches the
 * panel through two hooks that the panel installs from its closed frame, and
 * registerExaminePanel() ties classes and rows to their symbols.
 */
#include "mechanics/examine_panel.h"

#include "mechanics/item_catalogue.h"
#include "platform/clip_registry.h"
#include "rooms/closeup_template.h"
#include "shell/arm_button.h"
#include "shell/main_timeline.h"

#include <iostream>
#include <vector>

namespace tessera {
namespace {

constexpr int piecesAll = 4;
constexpr int finishedSheet = 2;
constexpr int markShown = 2;

// Null when the root is not an Ads, so callers check before they use it.
Ads* gameOf(Clip& clip) { return clip.rootAs<Ads>(); }

// The highest of the first three pieces placed, 0 for none: a fourth finishes the sheet.
int piecesShownUnfinished(const MyVar& myVar) {
    // Counts down so that the highest flag wins: with pieces 1 and 2 placed it returns 2.
    for (int n = piecesAll - 1; n >= 1; --n) {
        if (myVar.flag(FlagSeries::paperHitted, n)) return n;
    }
    return 0;
}

// `bb` of a sheet: frame k+1 for k pieces in.
void showPiecesPlaced(Clip* pieces, int placed) {
    // Two pieces show frame 3; with none placed the clip stays on the frame it has.
    if (pieces && placed > 0) pieces->gotoAndStop(placed + 1);
}

void showCornerMarks(Clip& sheet, const MyVar& myVar) {
    for (int n = 1; n <= piecesAll; ++n) {
        Clip* mark = sheet.child("b" + std::to_string(n));
        // Marks are only ever switched on here. One that the sheet's current frame lacks is
        // skipped.
        if (mark && myVar.flag(FlagSeries::paperClicked, n)) mark->gotoAndStop(markShown);
    }
}

Clip* joinedPaperIcon(InventoryBar& bar) {
    // The bar may hold no such icon, so callers must expect null.
    Clip* icon = bar.icon(item::joinedPaper);
    return icon ? icon->child("cc") : nullptr;
}

// `cc` of icon `md20`: sets itself from the flags each time it is shown.
class JoinedPaperSheet : public Clip {
public:
    explicit JoinedPaperSheet(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] {
            stop();
            // StarVis() finds the sheet through the bar, not through this clip, and may move it on
            // to the finished frame.
            if (Ads* game = gameOf(*this)) StarVis(game->inventory, game->myVar);
        });
        addFrameScript(finishedSheet, [this] {
            stop();
            if (const Ads* game = gameOf(*this)) showCornerMarks(*this, game->myVar);
        });
    }
};

// A corner mark `b1`..`b4` of the icon's finished sheet.
class CornerMark : public Clip {
public:
    CornerMark(const ClipInit& init, int corner) : Clip(init), corner_(corner) {
        // A mark that appears after its corner was tapped sets itself here; one already on show is
        // moved by showCornerMarks().
        addFrameScript(1, [this] {
            stop();
            const Ads* game = gameOf(*this);
            if (game && game->myVar.flag(FlagSeries::paperClicked, corner_)) gotoAndStop(markShown);
        });
    }

private:
    int corner_;
};

// Page 2: the paper pieces go onto `w1` one per tap with item 19 selected.
class PaperAssembly : public Clip {
public:
    explicit PaperAssembly(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] { frame1(); });
        addFrameScript(finishedSheet, [this] { stop(); });
    }

private:
    void frame1() {
        stop();
        Ads* game = gameOf(*this);
        if (!game) return;
        showPiecesPlaced(child("bb"), piecesShownUnfinished(game->myVar));
        // A finished sheet leaves before w1 is armed, so no further piece can be put in.
        if (game->myVar.flag(FlagSeries::paperHitted, piecesAll)) return gotoAndStop(finishedSheet);
        armButton(child("w1"), TouchType::tap, this, &PaperAssembly::w1_fun);
    }

    void w1_fun() {
        Ads* game = gameOf(*this);
        if (!game) return;
        // Zero means that no piece was used, and the page stays as it is. Otherwise it is the
        // number of pieces now in: 1 to 3 move `bb`, and 4 turns to the finished sheet.
        const int placed = game->inventory.countedUse(item::paperPiece, FlagSeries::paperHitted);
        if (placed == 0) return;
        showPiecesPlaced(child("bb"), placed);
        if (placed == piecesAll) gotoAndStop(finishedSheet);
    }
};

// A corner spot of the finished sheet on page 2: tapped once, marked for good,
// on the page and on the icon.
class CornerSpot : public Clip {
public:
    CornerSpot(const ClipInit& init, int corner) : Clip(init), corner_(corner) {
        addFrameScript(1, [this] { frame1(); });
        addFrameScript(markShown, [this] { stop(); });
    }

private:
    void frame1() {
        stop();
        const Ads* game = gameOf(*this);
        if (!game) return;
        if (game->myVar.flag(FlagSeries::paperClicked, corner_)) return gotoAndStop(markShown);
        armButton(child("w1"), TouchType::tap, this, &CornerSpot::w1_fun);
    }

    void w1_fun() {
        Ads* game = gameOf(*this);
        if (!game) return;
        // The corner counts once, so the listener goes before anything else happens.
        if (Clip* target = child("w1")) target->removeListener(TouchType::tap, this, &CornerSpot::w1_fun);
        // Set before the icon is updated, because showCornerMarks() reads this flag.
        game->myVar.flag(FlagSeries::paperClicked, corner_) = true;
        if (Clip* sheet = joinedPaperIcon(game->inventory)) {
            // The icon may still be on its first frame, which is not the one with the marks.
            sheet->gotoAndStop(finishedSheet);
            showCornerMarks(*sheet, game->myVar);
        }
        gotoAndStop(markShown);
    }

    int corner_;
};

// Page 6: the white paper, then the brush, then a tap reveals the shapes,
// shown as four views one tap apart; the last sets the clue.
class MagnetDust : public Clip {
public:
    // Frame numbers of the symbol's timeline, to be changed together with it. The brush plays from
    // 3 and input is locked until 10; the views are 12 to 15, and 16 only sends the clip back to
    // `s2` so that tapping can go on.
    static constexpr int dusted = 2;
    static constexpr int brushStart = 3;
    static constexpr int brushUnlock = 10;
    static constexpr int firstView = 12;
    static constexpr int lastView = 15;
    static constexpr int backToFirst = 16;

    explicit MagnetDust(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] { frame1(); });
        addFrameScript(dusted, [this] { frame2(); });
        addFrameScript(brushStart, [this] { lock(true); });
        addFrameScript(brushUnlock, [this] { lock(false); });
        addFrameScript("s1", [this] { revealReady(); });
        // The view is captured by value, as the loop variable is gone when the script runs.
        for (int view = firstView; view <= lastView; ++view) addFrameScript(view, [this, view] { showView(view); });
        addFrameScript(backToFirst, [this] { gotoAndStop("s2"); });
    }

private:
    MyVar* record() {
        Ads* game = gameOf(*this);
        return game ? &game->myVar : nullptr;
    }

    template <class Method>
    void disarm(std::string_view name, Method method) {
        // Owner and method must be the same pair that armButton() was given, or the listener is
        // not found.
        if (Clip* target = child(name)) target->removeListener(TouchType::tap, this, method);
    }

    void lock(bool on) {
        if (Ads* game = gameOf(*this)) on ? game->DisabledFunc() : game->EnabledFunc();
    }

    // An item target: acts only with `item` selected, takes it away, sets `flag`.
    bool useSelected(int item, bool MyVarFields::*flag) {
        Ads* game = gameOf(*this);
        // On a wrong selection nothing changes, so the player can try again. The check also guards
        // the removal below, which is not told which item to take.
        if (!game || !game->inventory.isSelected(item)) return false;
        game->myVar.*flag = true;
        game->inventory.coomonremo();
        return true;
    }

    void frame1() {
        stop();
        const MyVar* myVar = record();
        if (!myVar) return;
        // Returning to the page resumes at the recorded step. After the reveal it goes straight to
        // the views; with only the paper and the brush used, it goes to frame 2, whose script
        // passes it on to `s1`.
        if (myVar->mag_clicked) return gotoAndStop("s2");
        if (myVar->whitpap_hitted) return gotoAndStop(dusted);
        armButton(child("w4"), TouchType::tap, this, &MagnetDust::w4_fun);
    }

    void w4_fun() {
        if (useSelected(item::whitePaper, &MyVarFields::whitpap_hitted)) gotoAndStop(dusted);
    }

    void frame2() {
        stop();
        const MyVar* myVar = record();
        if (!myVar) return;
        // A brush used earlier skips the animation, which w2_fun() plays only at the moment of
        // use.
        if (myVar->brush_hitted) return gotoAndStop("s1");
        armButton(child("w2"), TouchType::tap, this, &MagnetDust::w2_fun);
    }

    void w2_fun() {
        // Plays instead of stopping, so the clip runs through the locked frames until the script
        // at `s1` stops it.
        if (useSelected(item::brush, &MyVarFields::brush_hitted)) gotoAndPlay(brushStart);
    }

    void revealReady() {
        stop();
        const MyVar* myVar = record();
        if (!myVar) return;
        if (myVar->mag_clicked) return gotoAndStop("s2");
        armButton(child("w3"), TouchType::tap, this, &MagnetDust::w3_fun);
    }

    void w3_fun() {
        disarm("w3", &MagnetDust::w3_fun);
        // Recorded before the jump, so that the page opens on the views from now on.
        if (MyVar* myVar = record()) myVar->mag_clicked = true;
        gotoAndStop("s2");
    }

    void showView(int view) {
        stop();
        MyVar* myVar = record();
        if (!myVar) return;
        // The clue counts only once the last view is reached, three taps after frame 12.
        if (view == lastView) myVar->shapes_seen = true;
        armButton(child("ww"), TouchType::tap, this, &MagnetDust::ww_fun);
    }

    void ww_fun() {
        // Every view arms `ww` anew, so the old listener is dropped first; on a clip that stays
        // across the views they would pile up and one tap would skip views.
        disarm("ww", &MagnetDust::ww_fun);
        // From the last view this reaches frame 16, which leads back to `s2`.
        gotoAndStop(currentFrame() + 1);
    }
};

// Fields left out keep the defaults of CloseupRow. Flags are given by name, so a misspelt one
// still compiles.
std::vector<CloseupRow> rows() {
    return {
        // Page 3: the box opens at a tap and holds the knob.
        {.symbol = "Symbol89_271", .kind = CloseupKind::lookCloser, .looked = "box_clicked",
         .pickups = {{.child = "sk", .item = item::knob, .taken = "knob_taken", .usedUp = Removal::boxUsed}}},
        // Page 4: the cutter cuts the carrot; the cut carrot is a clue.
        {.symbol = "Symbol90_274", .item = item::carrot, .done = "carrot_hitted", .shows = "carrot_seen",
         .frames = {.unlock = 23, .solved = 24}},
        // Page 5: the scissors open the letter, which holds the white paper.
        {.symbol = "Symbol91_276", .item = item::scissors, .done = "scissor_hitted", .frames = {.unlock = 23, .solved = 24},
         .pickups = {{.child = "sk", .item = item::whitePaper, .taken = "whitpap_taken", .usedUp = Removal::letterUsed}}},
        // Page 7: the plate, a clue only.
        {.symbol = "Symbol93_283", .kind = CloseupKind::pickupsOnly, .shows = "plate_seen"},
    };
}

// The position in the list gives the corner number: the first symbol becomes corner 1. T needs a
// constructor that takes the init and the corner.
template <class T>
void bindCorners(ClipRegistry& registry, std::span<const char* const> symbols) {
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        const int corner = static_cast<int>(k) + 1;
        registry.bind(symbols[k], [corner](const ClipInit& init) { return std::make_shared<T>(init, corner); });
    }
}

// Both lists must keep the same corner order, because the number selects the paperClicked flag
// that a spot sets and its mark reads.
constexpr const char* cornerSpots[] = {"Symbol59_263", "Symbol60_265", "Symbol62_267", "Symbol63_269"};
constexpr const char* cornerMarks[] = {"Symbol59copy_312", "Symbol60copy_314", "Symbol62copy_316", "Symbol63copy_318"};

}  // namespace

// --- The panel --------------------------------------------------------------

ExaminePanel::ExaminePanel(const ClipInit& init) : Clip(init) {
    // Runs whenever the panel comes to its closed frame, so the hooks are then set afresh,
    // replacing the earlier ones.
    addFrameScript(closedFrame, [this] {
        stop();
        plugIntoBar();
        armCloseButton();
    });
}

// The hooks find the panel by name, so they stay safe when it leaves the stage.
void ExaminePanel::plugIntoBar() {
    Ads* game = gameOf(*this);
    if (!game) return;
    // Looks the panel up at each call and gives null if the part is absent or of another type; the
    // hooks then do nothing.
    const auto panelOf = [game] { return dynamic_cast<ExaminePanel*>(game->part("panel")); };
    game->inventory.examinePanel.openOnPage = [panelOf](int page) {
        if (ExaminePanel* panel = panelOf()) panel->openOnPage(page);
    };
    game->inventory.examinePanel.armCloseButton = [panelOf] {
        if (ExaminePanel* panel = panelOf()) panel->armCloseButton();
    };
}

void ExaminePanel::armCloseButton() { armButton(child("btn"), TouchType::press, this, &ExaminePanel::btncloserfuns); }

void ExaminePanel::openOnPage(int page) {
    // While a page is open a further request is dropped, and the open page stays.
    if (isOpen()) return;
    setPosition(openAt.x, openAt.y);
    gotoAndStop(page);
}

void ExaminePanel::btncloserfuns() {
    Ads* game = gameOf(*this);
    if (!game) return;
    // Must come before the jump to the closed frame, since the current frame tells which page is
    // being left.
    if (currentFrame() == paperPage) grantJoinedPaper();
    game->inventory.prev();
    setPosition(closedAt.x, closedAt.y);
    gotoAndStop(closedFrame);
}

void ExaminePanel::grantJoinedPaper() {
    // Used without a null check: btncloserfuns(), the caller, has made it.
    Ads& game = *gameOf(*this);
    game.inventory.giveJoinedPaperIfDue();
    // Comes after the giving, so that an icon just added also shows the pieces.
    if (game.myVar.any_paper_hitted) StarVis(game.inventory, game.myVar);
}

// Brings the icon's sheet up to the flags, and does nothing while there is no icon. Past frame 1
// only the corner marks can still change. On frame 1 four pieces turn it to the finished sheet,
// and fewer set `bb`: pieces 1 and 2 give frame 3.
void StarVis(InventoryBar& bar, const MyVar& myVar) {
    Clip* sheet = joinedPaperIcon(bar);
    if (!sheet) return;
    if (sheet->currentFrame() != 1) return showCornerMarks(*sheet, myVar);
    if (myVar.flag(FlagSeries::paperHitted, piecesAll)) return sheet->gotoAndStop(finishedSheet);
    showPiecesPlaced(sheet->child("bb"), piecesShownUnfinished(myVar));
}

std::span<const CloseupRow> examinePanelCloseups() {
    // Static, because the returned span points into it.
    static const std::vector<CloseupRow> table = rows();
    return table;
}

void registerExaminePanel(ClipRegistry& registry) {
    registry.bind<ExaminePanel>("ExaminePanel");
    registry.bind<PaperAssembly>("Symbol88_261");
    registry.bind<MagnetDust>("Symbol92_278");
    registry.bind<JoinedPaperSheet>("Symbol88_310");
    bindCorners<CornerSpot>(registry, cornerSpots);
    bindCorners<CornerMark>(registry, cornerMarks);
    // Problems in the rows are printed and do not stop the start.
    for (const std::string& error : registerCloseups(registry, examinePanelCloseups())) {
        std::cerr << "examine panel: " << error << '\n';
    }
}

}  // namespace tessera
