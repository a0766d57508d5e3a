/*
 * A picture look with an empty name is passed over, so a later look can still supply the path; the
 * library alone turns the name into a path.
 */
#include "platform/pictures/symbol_picture.h"

#include <algorithm>

namespace tessera {

std::optional<std::filesystem::path> symbolPicturePath(const Library& library, std::string_view symbolName) {
    const Symbol* const symbol = library.find(symbolName);
    if (!symbol) return std::nullopt;
    const auto look = std::find_if(symbol->looks.begin(), symbol->looks.end(), [](const Look& each) {
        return each.shape == Shape::picture && !each.picture.empty();
    });
    if (look == symbol->looks.end()) return std::nullopt;
    return library.picturePath(look->picture);
}

}  // namespace tessera
