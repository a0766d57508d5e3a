/*
 * Finds the topmost open thing and closes it. `closeTopmost` first gives way to whatever blocks
 * input, then walks `closables` from the top and stops at the first entry whose `open` test
 * passes. Because the entries test the live state of the game, no separate record of what is open
 * has to be kept in order.
 */
#include "shell/escape_key.h"

#include "mechanics/room_navigation.h"
#include "rooms/examine_panel/examine_panel.h"
#include "shell/main_timeline.h"

#include <array>

namespace tessera {
namespace {

bool shownAtTop(const MainTimeline& main, const char* overlay) {
    const Clip* clip = main.part(overlay);
    // A clip resting at another height, such as `Menus::hiddenY`, does not count as open even
    // while it is visible.
    return clip && clip->visible() && clip->y() == Menus::shownY;
}

ExaminePanel* openPanel(const MainTimeline& main) {
    auto* panel = dynamic_cast<ExaminePanel*>(main.part("panel"));
    return panel && panel->isOpen() ? panel : nullptr;
}

RoomWrapper* roomWithOpenCloseUp(const MainTimeline& main) {
    auto* room = dynamic_cast<RoomWrapper*>(main.part("room"));
    const Clip* back = room ? room->child("Down_btn") : nullptr;
    // A visible back button alone is not enough: `TopCount` must be nonzero too.
    return back && back->visible() && main.myVar.TopCount != 0 ? room : nullptr;
}

struct Closable {
    bool (*open)(const MainTimeline&);
    // Runs right after `open` returned true, which is why the entries use the clips they look up
    // without a null check.
    void (*close)(MainTimeline&);
};

// Topmost first.
const std::array<Closable, 6> closables{{
    {[](const MainTimeline& m) { return m.myVar.Hint_clicked; }, [](MainTimeline& m) { m.walkthrough.videoNo_Fun(); }},
    {[](const MainTimeline& m) { return shownAtTop(m, "menubg"); }, [](MainTimeline& m) { m.menus.menuTween(); }},
    {[](const MainTimeline& m) { return shownAtTop(m, "menubg1"); },
     [](MainTimeline& m) { m.part("menubg1")->setY(Menus::hiddenY); }},
    {[](const MainTimeline& m) { return shownAtTop(m, "insbg"); },
     [](MainTimeline& m) { m.part("insbg")->setY(Menus::hiddenY); }},
    {[](const MainTimeline& m) { return openPanel(m) != nullptr; },
     [](MainTimeline& m) { openPanel(m)->btncloserfuns(); }},
    {[](const MainTimeline& m) { return roomWithOpenCloseUp(m) != nullptr; },
     [](MainTimeline& m) { roomWithOpenCloseUp(m)->dfun(); }},
}};

bool blocked(const MainTimeline& main) {
    const Clip* notice = main.part("popUp");
    return !main.mouseChildren() || (notice && notice->visible()) || main.adverts.fullScreenAdShowing();
}

}  // namespace

bool closeTopmost(MainTimeline& main) {
    if (blocked(main)) return false;
    for (const Closable& each : closables) {
        if (!each.open(main)) continue;
        each.close(main);
        return true;
    }
    return false;
}

}  // namespace tessera
