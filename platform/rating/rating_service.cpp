/*
 * Builds the link around the id as given, which must come without the leading "id" added here.
 */
#include "platform/rating/rating_service.h"

namespace tessera {

std::string ratingsPageUrl(std::string_view storeId) {
    return "https://apps.apple.com/app/id" + std::string(storeId) + "?action=write-review";
}

}  // namespace tessera
