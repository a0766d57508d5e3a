#pragma once

#include <string_view>

// The ad unit identifiers are part of the build: CMake's TESSERA_AD_UNIT_BANNER,
// _INTERSTITIAL and _REWARDED cache settings, whose defaults are the test units
// of the simulated service.
#ifndef TESSERA_AD_UNIT_BANNER
#define TESSERA_AD_UNIT_BANNER "sim-banner-unit"
#endif
#ifndef TESSERA_AD_UNIT_INTERSTITIAL
#define TESSERA_AD_UNIT_INTERSTITIAL "sim-interstitial-unit"
#endif
#ifndef TESSERA_AD_UNIT_REWARDED
#define TESSERA_AD_UNIT_REWARDED "sim-rewarded-unit"
#endif

namespace tessera {

struct AdUnits {
    std::string_view banner;
    std::string_view interstitial;
    std::string_view rewarded;
};

inline constexpr AdUnits buildAdUnits{TESSERA_AD_UNIT_BANNER, TESSERA_AD_UNIT_INTERSTITIAL, TESSERA_AD_UNIT_REWARDED};

}  // namespace tessera
