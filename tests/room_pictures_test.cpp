#include "platform/look_geometry.h"
#include "rooms/closeup/room_picture.h"
#include "rooms/room_list.h"
#include "support/closeup_art_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessera {
namespace {

std::string colourText(const Color& colour) {
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b) + "," +
           std::to_string(colour.a);
}

std::string boxText(const Rect& box) {
    return std::to_string(box.x) + "," + std::to_string(box.y) + "," + std::to_string(box.w) + "," +
           std::to_string(box.h);
}

// What a frame of a symbol draws, its looks and its children but `hidden`,
// written out so that two frames compare.
std::string drawnOn(const Symbol& symbol, int frame, std::string_view hidden) {
    std::string drawn;
    for (const Look& look : symbol.looks) {
        if (!look.frames.contains(frame)) continue;
        drawn += std::to_string(static_cast<int>(look.shape)) + " " + look.picture + " " + boxText(look.box) + " " +
                 colourText(look.fill) + " " + look.text + " " + std::to_string(look.points.size());
        if (look.motion) drawn += " moving " + std::to_string(frame - look.frames.first);
        drawn += ";";
    }
    for (const ChildPlacement& child : symbol.children) {
        if (child.frames.contains(frame) && child.name != hidden)
            drawn +=
                child.name + "=" + child.symbol + "@" + std::to_string(child.x) + "," + std::to_string(child.y) + ";";
    }
    return drawn;
}

int frameNumber(const Symbol& symbol, const FrameRef& frame) {
    return frame.isLabel() ? symbol.frameOfLabel(frame.label()).value_or(0) : frame.number();
}

// The pickup picture a state's flag hides, if one is taken with that flag.
std::string_view hiddenBy(const CloseupRow& row, Flag flag) {
    for (const PickupRow& pickup : row.pickups) {
        if (pickup.taken == flag) return pickup.child;
    }
    return {};
}

// A room-side picture shows the room what state its close-up is in: what the
// record can select (the first frame, the done frame, each step's frame, less
// the pickup that state's flag took) all looks different.
TEST(RoomPictures, EveryStateARoomSidePictureShowsLooksDifferent) {
    for (const Room* room : rooms()) {
        for (const CloseupEntry& entry : room->closeups) {
            if (!entry.paramsOf<RoomPicture>()) continue;
            const Symbol& art = testing::symbolOf(entry.symbol());
            std::vector<std::pair<int, Flag>> states{{1, nullptr}};
            if (entry.row().done) states.emplace_back(RoomPicture::doneFrame, entry.row().done);
            for (const ResumeStep& step : entry.row().resume)
                states.emplace_back(frameNumber(art, step.frame), step.flag);
            std::map<std::string, int> seen;
            for (const auto& [frame, flag] : states) {
                const std::string_view hidden = flag ? hiddenBy(entry.row(), flag) : std::string_view{};
                const auto [first, fresh] = seen.emplace(drawnOn(art, frame, hidden), frame);
                EXPECT_TRUE(fresh) << entry.symbol() << ": frames " << first->second << " and " << frame
                                   << " look the same";
            }
        }
    }
}

// A room-side picture draws, and moves, only within its own box, so that its
// animations never pass over what stands beside it in the room.
TEST(RoomPictures, EveryRoomSidePictureStaysWithinItsBox) {
    for (const Room* room : rooms()) {
        for (const CloseupEntry& entry : room->closeups) {
            if (!entry.paramsOf<RoomPicture>()) continue;
            const Symbol& art = testing::symbolOf(entry.symbol());
            const Rect own{0, 0, art.width, art.height};
            for (const Look& look : art.looks) {
                for (int frame = look.frames.first; frame <= std::min(look.frames.last, art.frameCount); ++frame) {
                    const Rect drawn = lookBounds(look, frame);
                    const bool inside = drawn.x >= own.x && drawn.y >= own.y && drawn.right() <= own.right() &&
                                        drawn.bottom() <= own.bottom();
                    if (!inside) {
                        ADD_FAILURE() << entry.symbol() << ": " << (look.picture.empty() ? "a look" : look.picture)
                                      << " leaves the picture's box on frame " << frame;
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessera
