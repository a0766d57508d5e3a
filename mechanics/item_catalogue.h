#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tessera {

struct MyVar;

// The game's 34 items by number: icon N of the bar and frame N of the pickup
// flyer show item N. Code names items by these constants, never by bare numbers.
namespace item {
enum Number : int {
    bluePiece = 1,
    stick,
    hammer,
    key,
    roll,
    box,
    spanner,
    rose,
    knob,
    magnetDust,
    roundPiece,
    cutter,
    fork,
    scissors,
    knife,
    screwdriver,
    pizzaCutter,
    speaker,
    paperPiece,
    joinedPaper,
    secondKey,
    crowbar,
    blade,
    book,
    can,
    filledCan,
    plate,
    carrot,
    letter,
    whitePaper,
    brush,
    firstRemotePart,
    secondRemotePart,
    thirdKey,
};
inline constexpr int count = 34;
}  // namespace item

// How an item leaves the bar again.
enum class Leaving {
    atUse,           // the target takes the selected item away at once
    afterFourUses,   // the use that completes four takes it away
    counted,         // each use lowers its counter; its removal operation takes it at 0
    afterExamining,  // examined, then retired by its removal operation when its clue is used
    joinedPaper,     // retired by its removal operation when its code is entered
};

// The bar's operations that each take one fixed item away.
enum class Removal {
    takeSelected,  // coomonremo: whichever item is selected
    blueUsed,
    roseUsed,
    roundUsed,
    paperUsed,
    boxUsed,
    speakerUsed,
    cutterUsed,
    allPapersUsed,
    plateUsed,
    letterUsed,
};

struct ItemEntry {
    int number;
    std::string_view name;
    bool counted;  // one icon with a count; its counter is MyVar::itemCounter(number)
    Leaving leaves;
    Removal removal;
    int examinePage;  // the examine panel's page that selecting it opens, 0 for none
};

// The whole catalogue, in number order.
std::span<const ItemEntry> itemCatalogue();

bool isItemNumber(int number);
// nullptr outside 1..34.
const ItemEntry* findItem(int number);
// Empty outside 1..34.
std::string_view itemName(int number);
bool isCounted(int number);
// 0 for an item that opens no page.
int examinePageOf(int number);
// The item a fixed take-away operation retires; nullopt for takeSelected.
std::optional<int> itemRemovedBy(Removal removal);
// The operation's own name, as in "blue_used_fun".
std::string_view removalName(Removal removal);
// The counted items, in number order: 1, 8, 11, 19.
std::span<const int> countedItems();
// The counter of a counted item in the record; nullptr for any other item.
double* counterOf(MyVar& myVar, int number);

}  // namespace tessera
