/*
 * Decides which URLs may leave the game and makes the refused ones fit for a log. Control
 * characters are ruled out first, then the lowercased text before the first colon must match an
 * entry of a fixed list.
 */
#include "platform/links/url_policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tessera {
namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes{"http", "https", "file"};

bool isControl(char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }

std::string lowercaseScheme(std::string_view url) {
    const auto colon = url.find(':');
    // Without a colon the result is empty, which matches no entry, so "page.html" is refused.
    if (colon == std::string_view::npos) return {};
    std::string scheme(url.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(),
                           [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return scheme;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (std::ranges::any_of(url, isControl)) return false;
    return std::ranges::find(kOpenableSchemes, lowercaseScheme(url)) != kOpenableSchemes.end();
}

std::string printableUrl(std::string url) {
    std::ranges::replace_if(url, isControl, '?');
    return url;
}

}  // namespace tessera
