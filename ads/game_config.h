#pragma once

#include "platform/ads/ad_units.h"
#include "platform/rating/rating_service.h"

#include <string>

// Links out of the game are part of the build: CMake's TESSERA_WALKTHROUGH_URL
// and TESSERA_MORE_GAMES_URL cache settings.
#ifndef TESSERA_WALKTHROUGH_URL
#define TESSERA_WALKTHROUGH_URL "https://www.example.com/tessera/walkthrough"
#endif
#ifndef TESSERA_MORE_GAMES_URL
#define TESSERA_MORE_GAMES_URL "https://www.example.com/tessera/more-games"
#endif

namespace tessera {

// What the build fixes: ad units, links and the rating prompt's words.
struct GameConfig {
    AdUnits adUnits = buildAdUnits;
    std::string walkthroughUrl = TESSERA_WALKTHROUGH_URL;
    std::string moreGamesUrl = TESSERA_MORE_GAMES_URL;
    RatingPrompt ratingPrompt{"123456",
                              "Rate This App",
                              "If you like this app, please rate it!",
                              "Rate Now",
                              "Ask Me Later",
                              "Don't ask again",
                              0,
                              3,
                              0};
};

}  // namespace tessera
