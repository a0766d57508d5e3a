/*
 * Holds the fixed facts about each item in one compile-time table and answers lookups by item
 * number or by removal kind. An item's number doubles as its row position plus one, which the
 * build checks, so a lookup by number needs no search. The list of counted items is derived from
 * the table, and only the counters themselves live outside it, in the play record. Unknown numbers
 * get a null, empty or zero answer instead of an error.
 */
#include "mechanics/item_catalogue.h"

#include "state/my_var.h"

#include <algorithm>
#include <array>

namespace tessera {
namespace {

using enum Leaving;
using enum Removal;

// Also the answer for an unknown item number; the inventory bar tests for this 0 before it opens a
// page.
constexpr int noPage = 0;
constexpr int paperPage = 2;
constexpr int boxPage = 3;
constexpr int cutterPage = 4;
constexpr int letterPage = 5;
constexpr int magnetDustPage = 6;
constexpr int platePage = 7;

// The row order is the lookup key, so a new item goes at the end, together with a higher
// item::count. Each removal other than takeSelected may stand in one row only, because
// itemRemovedBy stops at the first match. Go by the rows, not the removal names: speakerUsed
// retires the magnet dust, while the speaker itself leaves as the selected item.
constexpr std::array<ItemEntry, item::count> catalogue{{
    {item::bluePiece, "blue piece", true, counted, blueUsed, noPage},
    {item::stick, "stick", false, atUse, takeSelected, noPage},
    {item::hammer, "hammer", false, atUse, takeSelected, noPage},
    {item::key, "key", false, atUse, takeSelected, noPage},
    {item::roll, "roll", false, atUse, takeSelected, noPage},
    {item::box, "box", false, afterExamining, boxUsed, boxPage},
    {item::spanner, "spanner", false, atUse, takeSelected, noPage},
    {item::rose, "rose", true, counted, roseUsed, noPage},
    {item::knob, "knob", false, atUse, takeSelected, noPage},
    {item::magnetDust, "magnet dust", false, afterExamining, speakerUsed, magnetDustPage},
    {item::roundPiece, "round piece", true, counted, roundUsed, noPage},
    {item::cutter, "cutter", false, afterExamining, cutterUsed, cutterPage},
    {item::fork, "fork", false, afterFourUses, takeSelected, noPage},
    {item::scissors, "scissors", false, atUse, takeSelected, noPage},
    {item::knife, "knife", false, afterFourUses, takeSelected, noPage},
    {item::screwdriver, "screwdriver", false, afterFourUses, takeSelected, noPage},
    {item::pizzaCutter, "pizza cutter", false, atUse, takeSelected, noPage},
    {item::speaker, "speaker", false, atUse, takeSelected, noPage},
    {item::paperPiece, "paper piece", true, counted, paperUsed, paperPage},
    {item::joinedPaper, "joined paper", false, joinedPaper, allPapersUsed, paperPage},
    {item::secondKey, "second key", false, atUse, takeSelected, noPage},
    {item::crowbar, "crowbar", false, atUse, takeSelected, noPage},
    {item::blade, "blade", false, atUse, takeSelected, noPage},
    {item::book, "book", false, atUse, takeSelected, noPage},
    {item::can, "can", false, atUse, takeSelected, noPage},
    {item::filledCan, "filled can", false, afterFourUses, takeSelected, noPage},
    {item::plate, "plate", false, afterExamining, plateUsed, platePage},
    {item::carrot, "carrot", false, atUse, takeSelected, noPage},
    {item::letter, "letter", false, afterExamining, letterUsed, letterPage},
    {item::whitePaper, "white paper", false, atUse, takeSelected, noPage},
    {item::brush, "brush", false, atUse, takeSelected, noPage},
    {item::firstRemotePart, "first remote part", false, atUse, takeSelected, noPage},
    {item::secondRemotePart, "second remote part", false, atUse, takeSelected, noPage},
    {item::thirdKey, "third key", false, atUse, takeSelected, noPage},
}};

// Runs at compile time. A row out of place would make findItem return another item's data, so the
// assertion below stops the build instead.
constexpr bool numberedInOrder() {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].number != static_cast<int>(i) + 1) return false;
    }
    return true;
}
static_assert(numberedInOrder(), "row k of the catalogue is item k + 1");

// Sizes the array below, so flagging another row as counted needs no change here. At present it is
// 4.
constexpr std::size_t countedCount = std::ranges::count(catalogue, true, &ItemEntry::counted);

// Filled in catalogue order: blue piece, rose, round piece, paper piece. The array lasts as long
// as the program, so the span that countedItems returns stays valid.
constexpr auto countedNumbers = [] {
    std::array<int, countedCount> numbers{};
    std::size_t next = 0;
    for (const ItemEntry& entry : catalogue) {
        if (entry.counted) numbers[next++] = entry.number;
    }
    return numbers;
}();

// Indexed by the value of Removal, so the names must follow the order of that enum. The assertion
// ties only the length to letterUsed as the last value; two names swapped would still compile.
constexpr std::array<std::string_view, 11> removalNames = {
    "coomonremo",       "blue_used_fun",   "rose_used_fun",       "round_used_fun", "paper_used_fun",  "box_used_fun",
    "speaker_used_fun", "cutter_used_fun", "all_papers_used_fun", "plate_used_fun", "letter_used_fun",
};
static_assert(removalNames.size() == static_cast<std::size_t>(letterUsed) + 1);

}  // namespace

std::span<const ItemEntry> itemCatalogue() { return catalogue; }

bool isItemNumber(int number) { return number >= 1 && number <= item::count; }

// Item 1 is row 0 and item 34 is row 33. The range test comes first, so 0, used elsewhere for
// "none", gives null. The pointer refers to the static table and is not the caller's to free.
const ItemEntry* findItem(int number) {
    return isItemNumber(number) ? &catalogue[static_cast<std::size_t>(number - 1)] : nullptr;
}

std::string_view itemName(int number) {
    const ItemEntry* entry = findItem(number);
    return entry ? entry->name : std::string_view{};
}

bool isCounted(int number) {
    const ItemEntry* entry = findItem(number);
    return entry && entry->counted;
}

// An unknown number and an item without a page get the same answer, so a caller cannot tell them
// apart here.
int examinePageOf(int number) {
    const ItemEntry* entry = findItem(number);
    return entry ? entry->examinePage : noPage;
}

std::optional<int> itemRemovedBy(Removal removal) {
    // Many rows share takeSelected, and the search would return the first of them, the stick. It
    // is answered early with no item, which tells the bar to use the selection. blueUsed, by
    // contrast, finds the first row and gives 1.
    if (removal == takeSelected) return std::nullopt;
    const auto found = std::ranges::find(catalogue, removal, &ItemEntry::removal);
    if (found == catalogue.end()) return std::nullopt;
    return found->number;
}

// The enum value is used directly as the index, so it must be one of the declared removals.
std::string_view removalName(Removal removal) { return removalNames[static_cast<std::size_t>(removal)]; }

std::span<const int> countedItems() { return countedNumbers; }

// Only counted items reach itemCounter; others give null, which callers must test. The counter is
// changed through the pointer, so an increment lands in the record itself.
double* counterOf(MyVar& myVar, int number) { return isCounted(number) ? myVar.itemCounter(number) : nullptr; }

}  // namespace tessera
