#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tessera {

enum class AdKind { banner, interstitial, rewarded };
inline constexpr std::size_t adKindCount = 3;

// The two kinds that cover the screen and are loaded before they are shown.
enum class FullScreenAd { interstitial, rewarded };

enum class BannerSize {
    smart,     // the full width of the screen
    standard,  // 320 x 50
};

constexpr AdKind kindOf(FullScreenAd ad) {
    return ad == FullScreenAd::interstitial ? AdKind::interstitial : AdKind::rewarded;
}

// None for the banner.
constexpr std::optional<FullScreenAd> fullScreenOf(AdKind kind) {
    if (kind == AdKind::interstitial) return FullScreenAd::interstitial;
    if (kind == AdKind::rewarded) return FullScreenAd::rewarded;
    return std::nullopt;
}

constexpr std::size_t indexOf(AdKind kind) { return static_cast<std::size_t>(kind); }

constexpr std::string_view nameOf(AdKind kind) {
    constexpr std::array<std::string_view, adKindCount> names{"banner", "interstitial", "rewarded"};
    return names[indexOf(kind)];
}

constexpr std::string_view nameOf(FullScreenAd ad) { return nameOf(kindOf(ad)); }

constexpr std::string_view nameOf(BannerSize size) { return size == BannerSize::smart ? "smart" : "standard"; }

}  // namespace tessera
