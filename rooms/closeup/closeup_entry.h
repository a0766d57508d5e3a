#pragma once

#include "rooms/closeup/art_needs.h"
#include "rooms/closeup/closeup_row.h"
#include "rooms/closeup/template_clip.h"

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class ClipRegistry;

// Lines for what every row needs of the catalogue: known items, pickups with
// their taken flags.
void checkCommonRow(const CloseupRow& row, std::vector<std::string>& problems);
// A line when `item` is no item of the catalogue.
void checkItem(const CloseupRow& row, int item, std::vector<std::string>& problems);

// One close-up or room-side picture of a table: its row, its kind and the
// kind's parameters. A room's table is a list of these, one `closeup<Kind>`
// each; the kind is all that binding needs to know.
class CloseupEntry {
public:
    template <class Kind>
    static CloseupEntry of(CloseupRow row, typename Kind::Params params) {
        using Data = KindRow<typename Kind::Params>;
        const auto data = std::make_shared<const Data>(Data{std::move(row), std::move(params)});
        CloseupEntry entry;
        entry.row_ = std::shared_ptr<const CloseupRow>(data, &data->row);
        entry.kind_ = Kind::kindName;
        entry.art_ = Kind::art(data->row, data->params);
        checkCommonRow(data->row, entry.problems_);
        Kind::check(data->row, data->params, entry.problems_);
        entry.params_ = data;
        entry.make_ = [data](const ClipInit& init, PlayContext& play) -> ClipPtr {
            return std::make_shared<Kind>(init, play, data);
        };
        return entry;
    }

    const CloseupRow& row() const { return *row_; }
    std::string_view symbol() const { return row_->symbol; }
    std::string_view kind() const { return kind_; }
    const ArtNeeds& art() const { return art_; }
    // Empty when the record and the catalogue can back the row.
    const std::vector<std::string>& problems() const { return problems_; }
    ClipPtr make(const ClipInit& init, PlayContext& play) const { return make_(init, play); }

    // The parameters, when the entry is of that kind.
    template <class Kind>
    const typename Kind::Params* paramsOf() const {
        using Data = std::shared_ptr<const KindRow<typename Kind::Params>>;
        const auto* data = std::any_cast<Data>(&params_);
        return data && kind_ == Kind::kindName ? &(*data)->params : nullptr;
    }

private:
    CloseupEntry() = default;

    std::shared_ptr<const CloseupRow> row_;
    std::string_view kind_;
    ArtNeeds art_;
    std::vector<std::string> problems_;
    std::any params_;
    std::function<ClipPtr(const ClipInit&, PlayContext&)> make_;
};

// A row of a close-up table: closeup<ItemTarget>({.symbol = ..., .done = ...}, {.item = ...}).
template <class Kind>
CloseupEntry closeup(CloseupRow row, typename Kind::Params params = {}) {
    return CloseupEntry::of<Kind>(std::move(row), std::move(params));
}

// Binds each entry's symbol to its kind. Entries with problems are left
// unbound; the returned lines say why.
std::vector<std::string> registerCloseups(ClipRegistry& registry, PlayContext& play,
                                          std::span<const CloseupEntry> entries);

}  // namespace tessera
