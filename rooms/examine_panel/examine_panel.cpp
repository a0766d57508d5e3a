/*
 * Drives the examine panel and the clips on its pages, which rebuild their look from flags in the
 * game record. When the panel's closed frame runs, it plugs hooks into the inventory bar, and the
 * bar opens pages through them; btncloserfuns closes the panel again. The page and the
 * joined-paper icon share the paper flags: taps on the page set them, and StarVis or CornerSpot
 * carries the result over to the icon. Registration ties the classes and the close-up table to
 * their clip symbols.
 */
#include "rooms/examine_panel/examine_panel.h"

#include "mechanics/arm_button.h"
#include "mechanics/inventory_bar.h"
#include "mechanics/item_catalogue.h"
#include "mechanics/play_clip.h"
#include "rooms/closeup/item_target.h"
#include "rooms/closeup/look_closer.h"
#include "rooms/closeup/pickups_only.h"

#include <iostream>
#include <vector>

namespace tessera {
namespace {

constexpr int piecesAll = 4;
constexpr int finishedSheet = 2;
constexpr int markShown = 2;

// The highest of the first three pieces placed, 0 for none: a fourth finishes the sheet.
int piecesShownUnfinished(const MyVar& myVar) {
    // Counting down finds the highest flag first: with flags 1 and 2 set the result is 2, which
    // puts the sheet on frame 3. The fourth flag is left to the callers, which switch to the
    // finished sheet for it.
    for (int n = piecesAll - 1; n >= 1; --n) {
        if (myVar.flag(FlagSeries::paperHitted, n)) return n;
    }
    return 0;
}

// `bb` of a sheet: frame k+1 for k pieces in.
void showPiecesPlaced(Clip* pieces, int placed) {
    // With nothing placed the clip is left on the frame it already shows.
    if (pieces && placed > 0) pieces->gotoAndStop(placed + 1);
}

// Marks are only ever switched on here; a corner whose flag is unset keeps its frame, and a mark
// that cannot be found is skipped.
void showCornerMarks(Clip& sheet, const MyVar& myVar) {
    for (int n = 1; n <= piecesAll; ++n) {
        Clip* mark = sheet.child("b" + std::to_string(n));
        if (mark && myVar.flag(FlagSeries::paperClicked, n)) mark->gotoAndStop(markShown);
    }
}

// Null when either the icon or its inner sheet is missing, so callers must test the result.
Clip* joinedPaperIcon(InventoryBar& bar) {
    Clip* icon = bar.icon(item::joinedPaper);
    return icon ? icon->child("cc") : nullptr;
}

// `cc` of icon `md20`: sets itself from the flags each time it is shown.
class JoinedPaperSheet : public PlayClip {
public:
    JoinedPaperSheet(const ClipInit& init, PlayContext& play) : PlayClip(init, play) {
        addFrameScript(1, [this] {
            stop();
            // StarVis finds the sheet through the bar, not through this clip. With all four pieces
            // placed it sends the sheet on to the finished frame, whose script then adds the
            // corner marks.
            if (PlayContext* game = this->game()) StarVis(game->bar(), game->record());
        });
        addFrameScript(finishedSheet, [this] {
            stop();
            if (PlayContext* game = this->game()) showCornerMarks(*this, game->record());
        });
    }
};

// A corner mark `b1`..`b4` of the icon's finished sheet.
class CornerMark : public PlayClip {
public:
    CornerMark(const ClipInit& init, PlayContext& play, int corner) : PlayClip(init, play), corner_(corner) {
        addFrameScript(1, [this] {
            stop();
            PlayContext* game = this->game();
            // The mark reads its own flag as well, so it comes up right even if it is created
            // after showCornerMarks has run.
            if (game && game->record().flag(FlagSeries::paperClicked, corner_)) gotoAndStop(markShown);
        });
    }

private:
    int corner_;
};

// Page 2: the paper pieces go onto `w1` one per tap with item 19 selected.
class PaperAssembly : public PlayClip {
public:
    PaperAssembly(const ClipInit& init, PlayContext& play) : PlayClip(init, play) {
        addFrameScript(1, [this] { frame1(); });
        addFrameScript(finishedSheet, [this] { stop(); });
    }

private:
    void frame1() {
        stop();
        PlayContext* game = this->game();
        if (!game) return;
        showPiecesPlaced(child("bb"), piecesShownUnfinished(game->record()));
        // Returning before armButton means that a page opened with all four pieces placed does not
        // arm the target for more.
        if (game->record().flag(FlagSeries::paperHitted, piecesAll)) return gotoAndStop(finishedSheet);
        armButton(child("w1"), TouchType::tap, this, &PaperAssembly::w1_fun);
    }

    void w1_fun() {
        PlayContext* game = this->game();
        if (!game) return;
        // A result of 0 means that no piece went on. Otherwise it is the number placed so far: 3
        // puts `bb` on frame 4, and 4 also moves the page to the finished sheet. The listener
        // stays on between taps because each one places a single piece.
        const int placed = game->bar().countedUse(item::paperPiece, FlagSeries::paperHitted);
        if (placed == 0) return;
        showPiecesPlaced(child("bb"), placed);
        if (placed == piecesAll) gotoAndStop(finishedSheet);
    }
};

// A corner spot of the finished sheet on page 2: tapped once, marked for good,
// on the page and on the icon.
class CornerSpot : public PlayClip {
public:
    CornerSpot(const ClipInit& init, PlayContext& play, int corner) : PlayClip(init, play), corner_(corner) {
        addFrameScript(1, [this] { frame1(); });
        addFrameScript(markShown, [this] { stop(); });
    }

private:
    void frame1() {
        stop();
        PlayContext* game = this->game();
        if (!game) return;
        if (game->record().flag(FlagSeries::paperClicked, corner_)) return gotoAndStop(markShown);
        armButton(child("w1"), TouchType::tap, this, &CornerSpot::w1_fun);
    }

    void w1_fun() {
        PlayContext* game = this->game();
        if (!game) return;
        if (Clip* target = child("w1")) target->removeListener(TouchType::tap, this, &CornerSpot::w1_fun);
        // The flag must be set before the icon is updated, because showCornerMarks reads it to
        // decide which marks to show.
        game->record().flag(FlagSeries::paperClicked, corner_) = true;
        if (Clip* sheet = joinedPaperIcon(game->bar())) {
            // The icon may still be on its unfinished frame, so it is moved to the sheet that
            // carries the marks first.
            sheet->gotoAndStop(finishedSheet);
            showCornerMarks(*sheet, game->record());
        }
        gotoAndStop(markShown);
    }

    int corner_;
};

// Page 6: the white paper, then the brush, then a tap reveals the shapes,
// shown as four views one tap apart; the last sets the clue.
class MagnetDust : public PlayClip {
public:
    // Frame 2 waits for the brush, playback from 3 locks input until 10, frames 12 to 15 are the
    // views, and 16 only leads back to the first view.
    static constexpr int dusted = 2;
    static constexpr int brushStart = 3;
    static constexpr int brushUnlock = 10;
    static constexpr int firstView = 12;
    static constexpr int lastView = 15;
    static constexpr int backToFirst = 16;

    MagnetDust(const ClipInit& init, PlayContext& play) : PlayClip(init, play) {
        addFrameScript(1, [this] { frame1(); });
        addFrameScript(dusted, [this] { frame2(); });
        // The lock taken here is released on frame 10, so playback has to pass through both
        // frames. A page that resumes jumps to a label past the brushing and touches neither.
        addFrameScript(brushStart, [this] { lock(true); });
        addFrameScript(brushUnlock, [this] { lock(false); });
        addFrameScript("s1", [this] { revealReady(); });
        for (int view = firstView; view <= lastView; ++view) addFrameScript(view, [this, view] { showView(view); });
        addFrameScript(backToFirst, [this] { gotoAndStop("s2"); });
    }

private:
    MyVar* record() {
        PlayContext* game = this->game();
        return game ? &game->record() : nullptr;
    }

    template <class Method>
    void disarm(std::string_view name, Method method) {
        // The method must be the same one that was given to armButton, since it identifies the
        // listener to remove.
        if (Clip* target = child(name)) target->removeListener(TouchType::tap, this, method);
    }

    void lock(bool on) {
        if (PlayContext* game = this->game()) on ? game->lockInput() : game->unlockInput();
    }

    // An item target: acts only with `item` selected, takes it away, sets `flag`.
    bool useSelected(int item, Flag flag) {
        PlayContext* game = this->game();
        if (!game || !game->bar().isSelected(item)) return false;
        // The flag comes in as a pointer to member, which lets the paper and the brush share this
        // helper. With the wrong item selected it returns before this point, leaving the record,
        // the bar and the target as they were.
        game->record().*flag = true;
        game->bar().coomonremo();
        return true;
    }

    void frame1() {
        stop();
        const MyVar* myVar = record();
        if (!myVar) return;
        // The furthest progress is tested first, because earlier flags stay set. With the paper
        // and brush used but the shapes not yet revealed, this frame goes to 2, which goes on to
        // s1, where the reveal tap is armed.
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
        if (myVar->brush_hitted) return gotoAndStop("s1");
        armButton(child("w2"), TouchType::tap, this, &MagnetDust::w2_fun);
    }

    void w2_fun() {
        // Playing, rather than stopping, on frame 3 lets the brushing run on to the frame that
        // unlocks input.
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
        if (MyVar* myVar = record()) myVar->mag_clicked = true;
        gotoAndStop("s2");
    }

    void showView(int view) {
        stop();
        MyVar* myVar = record();
        if (!myVar) return;
        // Reaching the last view is enough to set the clue; no further tap is needed.
        if (view == lastView) myVar->shapes_seen = true;
        armButton(child("ww"), TouchType::tap, this, &MagnetDust::ww_fun);
    }

    void ww_fun() {
        // Each view arms `ww` anew, so the old listener comes off before the move.
        disarm("ww", &MagnetDust::ww_fun);
        // From view 14 this shows 15; from 15 it lands on 16, whose script returns to s2.
        gotoAndStop(currentFrame() + 1);
    }
};

using F = MyVarFields;

// Pages 2 and 6 are not in this table because they have classes of their own. The white paper
// found on page 5 is the item that page 6 asks for first.
std::vector<CloseupEntry> rows() {
    return {
        // Page 3: the box opens at a tap and holds the knob.
        closeup<LookCloser>(
            {.symbol = "Symbol89_271",
             .pickups = {{.child = "sk", .item = item::knob, .taken = &F::knob_taken, .usedUp = Removal::boxUsed}}},
            {.looked = &F::box_clicked}),
        // Page 4: the cutter cuts the carrot; the cut carrot is a clue.
        closeup<ItemTarget>({.symbol = "Symbol90_274",
                             .done = &F::carrot_hitted,
                             .shows = &F::carrot_seen,
                             .frames = {.unlock = 23, .solved = 24}},
                            {.item = item::carrot}),
        // Page 5: the scissors open the letter, which holds the white paper.
        closeup<ItemTarget>({.symbol = "Symbol91_276",
                             .done = &F::scissor_hitted,
                             .frames = {.unlock = 23, .solved = 24},
                             .pickups = {{.child = "sk",
                                          .item = item::whitePaper,
                                          .taken = &F::whitpap_taken,
                                          .usedUp = Removal::letterUsed}}},
                            {.item = item::scissors}),
        // Page 7: the plate, a clue only.
        closeup<PickupsOnly>({.symbol = "Symbol93_283", .shows = &F::plate_seen}),
    };
}

template <class T>
void bindCorners(ClipRegistry& registry, PlayContext& play, std::span<const char* const> symbols) {
    // The place in the array decides the corner number: index 0 becomes corner 1, matching flags
    // that count from 1.
    for (std::size_t k = 0; k < symbols.size(); ++k)
        bindPlayClip<T>(registry, symbols[k], play, static_cast<int>(k) + 1);
}

// Both arrays must keep the same corner order, since the third spot and the third mark share
// paperClicked flag 3.
constexpr const char* cornerSpots[] = {"Symbol59_263", "Symbol60_265", "Symbol62_267", "Symbol63_269"};
constexpr const char* cornerMarks[] = {"Symbol59copy_312", "Symbol60copy_314", "Symbol62copy_316", "Symbol63copy_318"};

}  // namespace

// --- The panel --------------------------------------------------------------

ExaminePanel::ExaminePanel(const ClipInit& init, PlayContext& play) : PlayClip(init, play) {
    // Closing the panel returns to this frame, so the hooks are assigned again each time; the new
    // ones simply replace the old.
    addFrameScript(closedFrame, [this] {
        stop();
        plugIntoBar();
        armCloseButton();
    });
}

// The hooks find the panel by name, so they stay safe when it leaves the stage.
void ExaminePanel::plugIntoBar() {
    PlayContext* game = this->game();
    if (!game) return;
    // A part that is missing or of another class casts to null, and the hook then does nothing.
    // The hooks hold on to game, so it must outlive them.
    const auto panelOf = [game] { return dynamic_cast<ExaminePanel*>(game->part("panel")); };
    game->bar().examinePanel.openOnPage = [panelOf](int page) {
        if (ExaminePanel* panel = panelOf()) panel->openOnPage(page);
    };
    game->bar().examinePanel.armCloseButton = [panelOf] {
        if (ExaminePanel* panel = panelOf()) panel->armCloseButton();
    };
}

void ExaminePanel::armCloseButton() { armButton(child("btn"), TouchType::press, this, &ExaminePanel::btncloserfuns); }

void ExaminePanel::openOnPage(int page) {
    if (isOpen()) return;
    // The page number is not checked here. Passing 1 would bring the panel into view while isOpen
    // still reports it closed.
    setPosition(openAt.x, openAt.y);
    gotoAndStop(page);
}

void ExaminePanel::btncloserfuns() {
    PlayContext* game = this->game();
    if (!game) return;
    // This test must come before the jump to the closed frame, which changes currentFrame. Closing
    // any other page grants nothing.
    if (currentFrame() == paperPage) grantJoinedPaper();
    game->bar().prev();
    setPosition(closedAt.x, closedAt.y);
    gotoAndStop(closedFrame);
}

void ExaminePanel::grantJoinedPaper() {
    PlayContext& game = play();
    // The paper is given first so that its icon can be in the bar by the time StarVis looks for
    // it.
    game.bar().giveJoinedPaperIfDue();
    if (game.record().any_paper_hitted) StarVis(game.bar(), game.record());
}

void StarVis(InventoryBar& bar, const MyVar& myVar) {
    Clip* sheet = joinedPaperIcon(bar);
    if (!sheet) return;
    // A sheet past frame 1 is already finished and needs only its marks. On frame 1, four pieces
    // move it to the finished sheet; with fewer, say two, its `bb` goes to frame 3.
    if (sheet->currentFrame() != 1) return showCornerMarks(*sheet, myVar);
    if (myVar.flag(FlagSeries::paperHitted, piecesAll)) return sheet->gotoAndStop(finishedSheet);
    showPiecesPlaced(sheet->child("bb"), piecesShownUnfinished(myVar));
}

std::span<const CloseupEntry> examinePanelCloseups() {
    // The table is built on the first call and lives until the program ends, so the returned span
    // stays valid.
    static const std::vector<CloseupEntry> table = rows();
    return table;
}

void registerExaminePanel(ClipRegistry& registry, PlayContext& play) {
    bindPlayClip<ExaminePanel>(registry, "ExaminePanel", play);
    bindPlayClip<PaperAssembly>(registry, "Symbol88_261", play);
    bindPlayClip<MagnetDust>(registry, "Symbol92_278", play);
    bindPlayClip<JoinedPaperSheet>(registry, "Symbol88_310", play);
    bindCorners<CornerSpot>(registry, play, cornerSpots);
    bindCorners<CornerMark>(registry, play, cornerMarks);
    // Errors from the close-up table are printed and do not stop startup; the clips bound above
    // are already in place.
    for (const std::string& error : registerCloseups(registry, play, examinePanelCloseups())) {
        std::cerr << "examine panel: " << error << '\n';
    }
}

}  // namespace tessera
