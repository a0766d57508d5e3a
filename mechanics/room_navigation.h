#pragma once

#include "mechanics/hotspot_host.h"
#include "mechanics/room_row.h"
#include "platform/clip.h"

#include <vector>

namespace tessera {

class ClipRegistry;
class PlayContext;

// A room view: its hotspots `m1`..`mN` open their close-ups (frame 2) on a tap,
// the back button of the room wrapper closes them again, and `MyVar.TopCount`
// names the open one so that it survives leaving and continuing the game.
// The six rooms share this class; their differences are their row of the room table.
class RoomView : public Clip, public HotspotHost {
public:
    static constexpr int openingDelayMs = 10;

    // What the view keeps on every hotspot.
    struct HotspotFields {
        bool select = false;
        int num = 0;
        int ind = -1;  // stacking position as authored; -1 while the hotspot is missing
    };

    RoomView(const ClipInit& init, const RoomRow& row, PlayContext& play);

    void MoveFuns1();  // the hotspots' fields as authored, stacking order kept
    void clipFuns1();  // the open close-up again, else every live hotspot armed
    // The press handler of hotspot N (m1_fun1, m2_fun1, ...), on a released tap.
    void hotspotFun1(int n);
    void setFun();           // `TopCount` names the selected hotspot
    void tween_fun();        // arrows hidden, the back button shown
    void endFun() override;  // closes the open close-up, re-arms the room

    const RoomRow& row() const { return row_; }
    const HotspotFields& fields(int n) const { return fields_.at(static_cast<std::size_t>(n - 1)); }
    Clip* hotspot(int n) const;
    bool retired(int n) const;

private:
    void roomEntry();
    void reopen(int n);
    void armHotspot(int n);
    void finishOpening(int n);
    void armPickups();
    void showArrows(bool left, bool right);
    Clip* backButton() const;
    MyVar& myVar() const;
    ListenerKey pressKey(int n) const;
    HotspotFields& fieldsOf(int n) { return fields_.at(static_cast<std::size_t>(n - 1)); }

    PlayContext& play_;
    const RoomRow& row_;
    std::vector<HotspotFields> fields_;
};

// The room wrapper: one room view `dor` a frame and the back button `Down_btn`.
class RoomWrapper : public Clip {
public:
    RoomWrapper(const ClipInit& init, PlayContext& play) : Clip(init), play_(play) {}

    // The back button: closes the open close-up.
    void dfun();

protected:
    void onConstructed() override;

private:
    PlayContext& play_;
};

// Binds a room's view to its row; the row must outlive the registry.
void registerRoomView(ClipRegistry& registry, PlayContext& play, const RoomRow& row);
// Binds the room wrapper.
void registerRoomWrapper(ClipRegistry& registry, PlayContext& play);

}  // namespace tessera
