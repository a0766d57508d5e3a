/*
 * Looks for faults in a game's state after an action and returns the first as text, or nothing.
 * check() tests the bar, the selection and the frame first, which need only the present state, and
 * then the progress, which it compares with the flags and clock kept from earlier calls. A new
 * game empties that memory and relaunched() refills it from the disk. everSet_ and labels_ are
 * totals over the whole run and are not cleared.
 */
#include "app/monkey/game_watch.h"

#include "mechanics/item_catalogue.h"
#include "shell/main_timeline.h"
#include "state/my_var.h"

#include <array>
#include <set>

namespace tessera {
namespace {

constexpr std::array<std::string_view, 2> reservedSwitches = {"DragClip", "opens"};
constexpr std::int32_t itemCount = 34;

bool inARoom(const MainTimeline& main) {
    const std::string label = main.currentLabel();
    for (const char* room : {"main", "f1", "f2", "f3", "f4", "f5"}) {
        if (label == room) return true;
    }
    return false;
}

bool listed(const IntList& items, int item) {
    for (const std::int32_t held : items) {
        if (held == item) return true;
    }
    return false;
}

// The selected item's icon, and only it, shows the selected look; it is in the bar.
std::optional<std::string> checkSelection(const MainTimeline& main) {
    int selected = 0;
    for (int item = 1; item <= itemCount; ++item) {
        if (!main.inventory.isSelected(item)) continue;
        if (selected != 0) {
            return "items " + std::to_string(selected) + " and " + std::to_string(item) + " both show as selected";
        }
        selected = item;
    }
    if (selected != 0 && !listed(main.play.array, selected)) {
        return "item " + std::to_string(selected) + " shows as selected but is not in the bar";
    }
    return std::nullopt;
}

}  // namespace

bool isProgressFlag(std::string_view name) {
    const MyVarField* field = findMyVarField(name);
    if (!field || field->kind() != FieldKind::boolean) return false;
    if (field->onReset != OnReset::restart || field->inSave != InSave::stored) return false;
    for (const std::string_view reserved : reservedSwitches) {
        if (name == reserved) return false;
    }
    return true;
}

std::optional<std::string> GameWatch::checkBar(const MainTimeline& main) const {
    const IntList& items = main.play.array;
    std::set<std::int32_t> seen;
    for (const std::int32_t item : items) {
        if (item < 1 || item > itemCount) return "the bar holds item " + std::to_string(item);
        // With 3, 7, 3 in the bar the second insert of 3 fails, which is the duplicate.
        if (!seen.insert(item).second) return "the bar holds item " + std::to_string(item) + " twice";
    }
    for (const int item : countedItems()) {
        const double* counter = main.myVar.itemCounter(item);
        // The two must agree: a listed item with its counter at 0 is a fault, and so is an
        // unlisted one at 1. An item without a counter is skipped.
        if (counter && listed(items, item) != (*counter >= 1)) {
            return "counted item " + std::to_string(item) + (listed(items, item) ? " is listed" : " is not listed") +
                   " with its counter at " + std::to_string(*counter);
        }
    }
    if (auto fault = checkSelection(main)) return fault;
    const int frame = main.currentFrame();
    if (frame < 1 || frame > main.totalFrames()) return "the main timeline is on frame " + std::to_string(frame);
    return std::nullopt;
}

std::optional<std::string> GameWatch::checkProgress(const MainTimeline& main) {
    const bool room = inARoom(main);
    // Both are needed: an empty store inside a room does not excuse a flag that went back.
    if (!room && !main.myVar.so.holdsData()) {
        flagsSet_.clear();
        clock_ = 0;
        waitingForARoom_ = false;
        return std::nullopt;
    }
    // After a relaunch the comparison waits for a room, so what the disk held is not held against
    // the record before then.
    if (waitingForARoom_ && !room) return std::nullopt;
    waitingForARoom_ = false;
    for (const MyVarField& field : myVarFields()) {
        if (!isProgressFlag(field.name)) continue;
        // std::get would throw on another type; isProgressFlag has checked that the field is
        // Boolean.
        const bool set = std::get<bool>(valueOf<MyVarFields>(main.myVar, field.member));
        if (set) {
            flagsSet_.insert(field.name);
            everSet_.insert(field.name);
        } else if (flagsSet_.count(field.name)) {
            return "progress flag " + std::string(field.name) + " went back to false";
        }
    }
    // An equal time passes: after 120, 120 is accepted and 119 is a fault.
    if (main.play.timerunss < clock_) {
        return "the play clock went back from " + std::to_string(clock_) + " to " + std::to_string(main.play.timerunss);
    }
    clock_ = main.play.timerunss;
    return std::nullopt;
}

std::optional<std::string> GameWatch::check(const MainTimeline& main) {
    labels_.insert(main.currentLabel());
    if (auto fault = checkBar(main)) return fault;
    return checkProgress(main);
}

void GameWatch::relaunched(const StoreEntries& disk) {
    flagsSet_.clear();
    for (const auto& [key, value] : disk) {
        const auto* set = std::get_if<bool>(&value);
        const MyVarField* field = findMyVarField(key);
        // The field's own name goes in, not key: the set holds views, and key belongs to the
        // caller's map.
        if (set && *set && field && isProgressFlag(key)) flagsSet_.insert(field->name);
    }
    const auto clock = disk.find("timerunss");
    const auto* seconds = clock == disk.end() ? nullptr : std::get_if<std::int32_t>(&clock->second);
    // A missing or differently typed entry counts as 0, so the clock may start anywhere from
    // there.
    clock_ = seconds ? *seconds : 0;
    waitingForARoom_ = true;
}

}  // namespace tessera
